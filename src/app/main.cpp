#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>

#include "analysis/languages.h"
#include "chart/chartview.h"
#include "chart/navigationbox.h"
#include "commandline.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "uiseams.h"
#include "usersettings.h"

using namespace veltrano;

namespace {

void nameProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
}

// Without a display Qt ends the program with an abort and several lines about its platform
// plugins; the viewer says it in one line instead. What Qt says meanwhile is held back, and
// passed on once the window system is there.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> heldMessages;
// Translated ahead, while the command line's application object and its translators last:
// Qt gives up on the display inside QApplication's constructor, before any can be installed.
QByteArray noDisplayMessage;

void holdWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayMessage.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, text});
}

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(
            QStringLiteral(":/veltrano/icons/%1x%1/apps/" VELTRANO_APP_ID ".png").arg(size),
            QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help, --version and a mistake on the command line need no display.
    CommandLine line;
    {
        QCoreApplication program(argc, argv);
        nameProgram();
        installTexts(program, programLanguage(*UserSettings::userStore()),
                     QStringLiteral("veltrano"), true);
        noDisplayMessage =
            QCoreApplication::translate("veltrano::main",
                                        "veltrano: kan het venster niet openen: er is geen "
                                        "beeldscherm (DISPLAY of WAYLAND_DISPLAY is niet gezet "
                                        "of niet bereikbaar).\n")
                .toUtf8();
        if (!line.parse(QCoreApplication::arguments()))
            return line.exitCode();
    }

    const QtMessageHandler qtOwn = qInstallMessageHandler(holdWhileStarting);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtOwn);
    for (const HeldMessage& m : heldMessages)
        qt_message_output(m.type, QMessageLogContext(), m.text);
    nameProgram();
    // On Wayland the desktop matches the windows to their entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELTRANO_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    const Language language = programLanguage(*UserSettings::userStore());
    installTexts(app, language, QStringLiteral("veltrano"), true);
    const bool picture = !line.screenshot().isEmpty();

    UserSettings settings(UserSettings::userStore());
    DesktopSeams seams(&settings.folder());
    // A picture always shows the start values, and keeps nothing.
    ProgramWindows windows(&seams, picture ? nullptr : &settings, {},
                           picture ? QString() : settings.archivePlace());
    MainWindow* form = windows.mainWindow();
    form->showLanguage(language);
    windows.show();

    // The picture is taken once the run has ended and the update cycles have hidden the
    // finished bars; the chart gets a moment to draw what the navigation changed.
    const auto shoot = [&] {
        QTimer::singleShot(400, form, [&] {
            if (!line.event().isEmpty()) {
                form->navigation()->eventNumberEdit()->setText(line.event());
                form->navigation()->goToEvent();
            }
            if (line.markers())
                form->chart()->markersCheckBox()->click();
            QTimer::singleShot(100, form, [&] {
                if (!form->grab().save(line.screenshot()))
                    qWarning("cannot write %s", qPrintable(line.screenshot()));
                QCoreApplication::exit(0);
            });
        });
    };
    QTimer::singleShot(0, form, [&] {
        openFromCommandLine(*form, line);
        if (!picture)
            return;
        if (form->isProcessing())
            QObject::connect(form, &MainWindow::runEnded, form, shoot, Qt::SingleShotConnection);
        else
            shoot();
    });
    return app.exec();
}
