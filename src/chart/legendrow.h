#pragma once

#include <array>
#include <optional>

#include <QIcon>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;

namespace veltrano {

// The legend on screen: one check box per series, which shows or hides it; the entry of a
// highlighted series is lit and its swatch drawn with the wider pen.
class LegendRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEntries = 6;
    explicit LegendRow(QWidget* parent = nullptr);

    QCheckBox* checkBox(int series) const { return boxes_[series]; }
    // An entry after the series' own, checked and hidden until shown.
    QCheckBox* addEntry(const QString& title, const QColor& colour);
    bool shown(int series) const;
    void setHighlighted(std::optional<int> series);
    std::optional<int> highlighted() const { return highlighted_; }

signals:
    void shownChanged(int series, bool on);

private:
    std::array<QCheckBox*, kEntries> boxes_{};
    std::array<QIcon, kEntries> icons_, wideIcons_;
    std::optional<int> highlighted_;
    QHBoxLayout* extraRow_ = nullptr;
};

} // namespace veltrano
