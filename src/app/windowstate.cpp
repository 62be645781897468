#include "windowstate.h"

namespace veltrano {

ControlStates controlStates(const WindowState& state) {
    const bool downloading = state.link == LinkActivity::Downloading;
    const bool linkIdle = state.link == LinkActivity::None;
    ControlStates controls;
    controls.connectShown = !state.connected;
    // A download replaces the image a run reads; one conversation with the logger at a time.
    controls.receiveData = state.connected && !state.processing && linkIdle;
    controls.process = state.imageReady && !state.processing && !downloading;
    controls.timeUnits = state.settingsUnlocked && !state.processing && !downloading;
    controls.filters = controls.timeUnits;
    controls.configuration = !state.processing;
    // An erase during a download or a run would lose the recording still being fetched or
    // shown; two conversations at once would end on each other's answer.
    controls.erase = !state.processing && linkIdle;
    controls.intervalSetting = controls.erase;
    controls.navigation = state.chartDrawn;
    // One export at a time, of a finished run; a run may start meanwhile, for the export
    // holds the result it writes.
    controls.exports = state.resultCompleted && !state.processing && !state.exporting;
    // A note goes with the image the chart shows; not while a run or a download replaces it.
    controls.notes = state.chartShowsImage && !state.processing && !downloading;
    // A comparison is drawn over a recording shown, and processed with its run's settings.
    controls.compare = controls.notes;
    controls.downloadRunning = downloading;
    controls.eraseBar =
        state.link == LinkActivity::Erasing || state.link == LinkActivity::SettingIntervals;
    controls.processingRunning = state.processing;
    controls.exportBar = state.exporting;
    return controls;
}

template <class F> void WindowStateModel::update(F&& change) {
    const WindowState before = state_;
    change(state_);
    if (!(state_ == before))
        emit changed();
}

void WindowStateModel::setConnected(bool connected) {
    update([connected](WindowState& s) { s.connected = connected; });
}

void WindowStateModel::downloadStarted() {
    update([](WindowState& s) {
        s.link = LinkActivity::Downloading;
        s.unsavedDownload = false;
        s.chartShowsImage = false;
    });
}

void WindowStateModel::downloadEnded() {
    update([](WindowState& s) {
        s.link = LinkActivity::None;
        s.imageReady = true;
        s.settingsUnlocked = true;
        s.unsavedDownload = true;
    });
}

void WindowStateModel::doneOutsideDownload() {
    update([](WindowState& s) {
        s.imageReady = true;
        s.settingsUnlocked = true;
    });
}

void WindowStateModel::conversationStarted(LinkActivity activity) {
    update([activity](WindowState& s) { s.link = activity; });
}

void WindowStateModel::conversationEnded() {
    update([](WindowState& s) { s.link = LinkActivity::None; });
}

void WindowStateModel::runStarted() {
    update([](WindowState& s) { s.processing = true; });
}

void WindowStateModel::runEnded(bool completed) {
    update([completed](WindowState& s) {
        s.processing = false;
        s.imageReady = true;
        s.settingsUnlocked = true;
        s.resultCompleted = completed;
        s.chartShowsImage = completed;
    });
}

void WindowStateModel::exportStarted() {
    update([](WindowState& s) { s.exporting = true; });
}

void WindowStateModel::exportEnded() {
    update([](WindowState& s) { s.exporting = false; });
}

void WindowStateModel::imageOpened() {
    update([](WindowState& s) {
        s.imageReady = true;
        s.unsavedDownload = false;
        s.chartShowsImage = false;
    });
}

void WindowStateModel::imageSaved() {
    update([](WindowState& s) {
        if (s.link != LinkActivity::Downloading)
            s.unsavedDownload = false;
    });
}

void WindowStateModel::chartDrawn() {
    update([](WindowState& s) { s.chartDrawn = true; });
}

} // namespace veltrano
