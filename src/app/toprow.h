#pragma once

#include <array>

#include <QList>
#include <QWidget>

#include "analysis/filterfields.h"
#include "analysis/languages.h"
#include "analysis/processing.h"
#include "chart/navigationbox.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ChartView;
class NumberKeyFilter;
struct ControlStates;

// The row over the chart: "Menu", "Grafiek navigatie" with the status line under it,
// "Tijdeenheid" and "Filter instellingen". What the user asks of them comes out as signals;
// what the window's state allows goes in through apply().
class TopRow : public QWidget {
    Q_OBJECT
public:
    // The buttons of "Menu", in reading order.
    enum MenuButton {
        Connect,
        Disconnect,
        Download,
        Process,
        OpenImage,
        Erase,
        SaveImage,
        Configuration,
        Archive,
        MenuButtonCount
    };

    // The navigation group pages `chart` and shows its messages through `message`; the
    // number edits get their key checks from `keys`.
    TopRow(ChartView* chart, NumberKeyFilter* keys, NavigationBox::MessageFn message,
           QWidget* parent = nullptr);

    // Enables, shows and hides the controls as the window's state says.
    void apply(const ControlStates& states);

    // The filters, their units and the time unit as the controls hold them now, into
    // `settings`.
    void readSettings(ProcessingSettings& settings) const;
    // Puts the six filter texts, the two filter units and the time unit of `settings` into
    // the controls.
    void showSettings(const ProcessingSettings& settings);
    // Puts the focus into the input of a field and selects its text, if it can be edited.
    void focusFilterField(FilterField field);
    void setStatus(const QString& text);
    // "Taal" shows `language`, the one the window speaks.
    void showLanguage(Language language);

    NavigationBox* navigation() const { return navigation_; }
    // "Filter instellingen", whose context menu the remembered settings extend.
    QGroupBox* filterGroup() const { return filterGroup_; }
    // The controls that take the focus: the groups from left to right, each row by row.
    QList<QWidget*> readingOrder() const;

signals:
    void connectRequested();
    void disconnectRequested();
    void downloadRequested();
    // "Data verwerken", "Filters toepassen", a time unit, Enter in "Overspanning".
    void processRequested();
    void openImageRequested();
    void saveImageRequested();
    void eraseRequested();
    void configurationRequested();
    void archiveRequested();
    // The user chose a language in "Taal"; the window takes it at its next start.
    void languageChosen(veltrano::Language language);

private:
    QGroupBox* buildMenu();
    void buildTimeUnits();
    void buildFilters(NumberKeyFilter* keys);
    QPushButton* button(MenuButton b) const { return menuButtons_[std::size_t(b)]; }
    QLineEdit* edit(FilterField field) const { return filterEdits_[std::size_t(field)]; }

    std::array<QPushButton*, MenuButtonCount> menuButtons_{};
    NavigationBox* navigation_ = nullptr; // "Grafiek navigatie"
    QLabel* statusLabel_ = nullptr;
    QGroupBox* timeUnitGroup_ = nullptr;
    QButtonGroup* timeUnitButtons_ = nullptr; // ids are the positions in kTimeUnits
    QGroupBox* filterGroup_ = nullptr;
    std::array<QLineEdit*, kFilterFieldCount> filterEdits_{}; // by FilterField
    QComboBox* voltageTimeFilterUnitList_ = nullptr;
    QComboBox* temperatureTimeFilterUnitList_ = nullptr;
    QPushButton* applyFiltersButton_ = nullptr;
    QComboBox* languageList_ = nullptr; // "Taal"
    Language shownLanguage_ = Language::Dutch;
    NavigationBox::MessageFn message_;
};

} // namespace veltrano
