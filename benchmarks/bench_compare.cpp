// The comparison of parts: the window's recompute of eight parts after a temperature change
// (target: 1 ms), and one paint of eight 600-point curves in the series pens (target: 3 ms).

#include "CCapacitorStore.h"
#include "CComparePartsWnd.h"
#include "CapacitorRecord.h"
#include "Graph.h"
#include "ResourceLibrary.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "zelta_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() == nullptr
                                   ? new QApplication(argc, argv)
                                   : qobject_cast<QApplication*>(QApplication::instance());
    (void)app;
}

class SilentSink : public IMessageSink {
public:
    void ShowMessage(int, MessageIcon, const std::string&) override {}
};

// The resource library next to the benchmark binary, and the shipped data; never freed, so
// nothing is torn down after Qt's own globals.
struct Shipped {
    CResourceLibrary library;
    SilentSink sink;
    std::unique_ptr<CCapacitorStore> store;
    int status = -1;
    Shipped() {
        library.SetLanguage(CResourceLibrary::Language::English);
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (library.Load(QStringList{QString::fromStdString(self.parent_path().string())}) != 0)
            return;
        store = std::make_unique<CCapacitorStore>(sink, library);
        status = LoadStoreFromDirectory(*store, std::string(ZELTA_SOURCE_DIR) + "/product");
    }
};

Shipped& Data() {
    static Shipped* data = new Shipped;
    return *data;
}

// Eight parts spread over the catalogue.
std::vector<const CapacitorRecord*> EightParts(const CCapacitorStore& store) {
    std::vector<const CapacitorRecord*> parts;
    const int step = store.GetCount() / 8;
    for (int k = 0; k < 8; ++k)
        parts.push_back(store.GetAt(static_cast<unsigned>(k * step + step / 2)));
    return parts;
}

void BM_ComparePartsRecompute(benchmark::State& state) {
    EnsureApplication();
    Shipped& data = Data();
    if (data.status != 0) {
        state.SkipWithError("the shipped data could not be loaded");
        return;
    }
    CComparePartsWnd window(data.library);
    window.SetParts(EightParts(*data.store));
    window.resize(1060, 560);
    bool hot = false;
    for (auto _ : state) {
        hot = !hot;
        window.SetTemperature(hot ? 85.0 : 25.0);
    }
}
BENCHMARK(BM_ComparePartsRecompute)->Unit(benchmark::kMillisecond);

void BM_PaintEightCurves(benchmark::State& state) {
    EnsureApplication();
    // 600 frequency points from 100 Hz to 100 MHz and eight impedance-like curves.
    std::vector<double> x;
    std::vector<std::vector<double>> y(8);
    for (int i = 0; i < 600; ++i) {
        const double f = 100.0 * std::pow(1e6, i / 599.0);
        x.push_back(f);
        for (int k = 0; k < 8; ++k) {
            const double c = 1e-5 * (k + 1), l = 2e-9, r = 0.02 * (k + 1);
            const double w = 2 * M_PI * f;
            y[k].push_back(std::sqrt(r * r + std::pow(w * l - 1 / (w * c), 2)));
        }
    }
    std::vector<const double*> curves;
    std::vector<std::string> names;
    for (int k = 0; k < 8; ++k) {
        curves.push_back(y[k].data());
        names.push_back("QAKB106M016R" + std::to_string(k) +
                        " @85\xC2\xB0"
                        "C");
    }
    CGraph view;
    view.SetCurves(600, x.data(), curves.data(), 8);
    view.SetLogAxes(1, 1);
    view.ShowMarkers(0);
    view.SetXCaption("Frequency [Hz]");
    view.SetYCaption("Impedance [Ohm]");
    view.SetTitle("Impedance");
    view.SetUnits("Hz", "Ohm");
    view.SetNote("Typical values only.");
    view.SetLegendNames(LegendTopRight, names);
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        view.Render(painter, QRect(0, 0, 800, 600));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintEightCurves)->Unit(benchmark::kMillisecond);

} // namespace
