#pragma once

#include <QObject>
#include <QPointer>

#include "link/linkcontroller.h"

class QWidget;

namespace veltrano {

class UiSeams;
class WindowStateModel;

// What the link's actions do to the main window: state transitions and messages; the status
// line's text and the download's progress go out as signals.
class LinkAdapter final : public QObject, public LinkWindow {
    Q_OBJECT
public:
    LinkAdapter(WindowStateModel& model, UiSeams& seams, QWidget* window);

    void setNotice(QWidget* notice) { notice_ = notice; }

    void showConnected() override;
    void showDisconnected() override;
    void downloadStarting() override;
    void downloadProgressStep() override;
    void downloadComplete() override;
    void downloadBrokenOff() override;
    void eraseStarted(bool intervals) override;
    void eraseFinished() override;
    void conversationBrokenOff() override;
    void showNotice() override;
    void beep() override;
    void information(const QString& text) override;
    bool confirm(const QString& text) override;

signals:
    // A download ended, completed or broken off: the image is now the logger's.
    void imageDownloaded();
    // The status line under "Grafiek navigatie" says this now.
    void statusChanged(const QString& text);
    // One more step of the download.
    void downloadStepped();
    // A download ended without "DONE", or the logger was disconnected: nothing to complete.
    void downloadDropped();

private:
    WindowStateModel& model_;
    UiSeams& seams_;
    QWidget* window_;
    QPointer<QWidget> notice_;
};

} // namespace veltrano
