/*
 * Writes a run's report PDF without a window: a throwaway report box supplies the report style, a
 * full-view chart of the run supplies the chart, and saveReportPdf writes them out.
 */
#include "paper/runreport.h"

#include <QApplication>
#include <QPlainTextEdit>

#include "analysis/processing.h"
#include "chart/chartview.h"
#include "chart/paperchart.h"
#include "paper/reportpdf.h"
#include "paper/reportview.h"

namespace veltrano {

std::optional<QString> writeRunReportPdf(const ProcessingResult& result, const QString& path) {
    // Both the box and the chart are widgets, so outside a widget application the user gets this
    // message instead of a PDF.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QCoreApplication::translate("veltrano::RunReport",
                                           "--pdf heeft een programma met vensters nodig");
    QPlainTextEdit box;
    setUpReportBox(&box);
    const std::unique_ptr<ChartView> chart = fullViewChart(result);
    return saveReportPdf(result, reportStyle(&box), *chart, path);
}

} // namespace veltrano
