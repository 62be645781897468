/*
 * Implements LinkWindow for the link controller. Its callbacks become WindowStateModel
 * transitions, signals for the status line and the download bar, and dialogs through UiSeams on
 * the main window, which also owns the adapter.
 */
#include "linkadapter.h"

#include <QApplication>

#include "link/linktexts.h"
#include "uiseams.h"
#include "windowstate.h"

namespace veltrano {

LinkAdapter::LinkAdapter(WindowStateModel& model, UiSeams& seams, QWidget* window)
    : QObject(window), model_(model), seams_(seams), window_(window) {}

void LinkAdapter::showConnected() {
    model_.setConnected(true);
    emit statusChanged(linktext::Connected());
}

void LinkAdapter::showDisconnected() {
    // The dropped signal goes out before the model leaves the connected state.
    emit downloadDropped();
    emit statusChanged(linktext::NotConnected());
    model_.setConnected(false);
}

void LinkAdapter::downloadStarting() {
    model_.downloadStarted();
}

void LinkAdapter::downloadProgressStep() {
    emit downloadStepped();
}

void LinkAdapter::downloadComplete() {
    // Data can finish arriving outside a download; the model then takes doneOutsideDownload, and
    // no imageDownloaded is emitted.
    if (model_.state().link == LinkActivity::Downloading) {
        model_.downloadEnded();
        emit imageDownloaded();
    } else {
        model_.doneOutsideDownload();
    }
    emit statusChanged(linktext::DataReady());
}

void LinkAdapter::downloadBrokenOff() {
    // Its bar goes at once, not run out: nothing was completed.
    emit downloadDropped();
    model_.downloadEnded();
    emit imageDownloaded();
}

void LinkAdapter::eraseStarted(bool intervals) {
    // The flag chooses which conversation the model shows: interval setting or erasing.
    model_.conversationStarted(intervals ? LinkActivity::SettingIntervals : LinkActivity::Erasing);
}

void LinkAdapter::eraseFinished() {
    model_.conversationEnded();
}

void LinkAdapter::conversationBrokenOff() {
    model_.conversationEnded();
}

void LinkAdapter::showNotice() {
    // `notice_` is a QPointer, so it is null both when never set and after that widget is
    // destroyed.
    if (!notice_)
        return;
    notice_->show();
    notice_->raise();
}

void LinkAdapter::beep() {
    QApplication::beep();
}

void LinkAdapter::information(const QString& text) {
    seams_.information(window_, text);
}

bool LinkAdapter::confirm(const QString& text) {
    return seams_.question(window_, text);
}

} // namespace veltrano
