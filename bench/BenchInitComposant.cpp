// The add-on's look pass (InitComposant) on a form of 300 controls, the styled classes and two plain
// widgets in turn, and three open queries, beside its target (< 20 ms). The form is built again for each iteration,
// outside the timing, and the pass runs before it shows, as a screen runs it when it opens; its
// building time is the yardstick of the ratio printed beside the figure,
// which holds on a slower machine.
#include "AdvEdit.h"
#include "BaseBench.h"
#include "ComposantsComplement.h"
#include "Query.h"
#include "UComponentsFiche.h"

#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using Fabrique = std::function<QObject*(QWidget*)>;

template <class T> Fabrique De()
{
    return [](QWidget* parent) -> QObject* { return new T(parent); };
}

const std::vector<Fabrique>& Classes()
{
    static const std::vector<Fabrique> classes{De<TAdvDBLookupComboBox>(), De<TPanel>(), De<TSplitView>(), De<TAdvGlowButton>(), De<TAdvPanel>(),
        De<TLabel>(), De<TAdvSmoothTabPager>(), De<TAdvSmoothTabPage>(), De<TDBText>(), De<TAdvEdit>(), De<TDBAdvEdit>(), De<TToggleSwitch>(),
        De<TDBAdvGrid>(), De<TAdvGroupBox>(), De<TGroupBox>(), De<TDBPlannerDatePicker>(), De<TAdvComboBox>(), De<TRadioButton>(),
        De<TAdvOfficeRadioButton>(), De<TDBAdvOfficeCheckBox>(), De<TAdvSmoothExpanderPanel>(), De<TAdvScrollBox>(), De<TDBAdvOfficeRadioGroup>(),
        De<TAdvOfficeCheckBox>(), De<TAdvEditBtn>(), De<TAdvSpinEdit>(), De<TAdvSmoothProgressBar>(), De<QWidget>(), De<QLabel>()};
    return classes;
}

// The form's controls: a tenth of them in the smoke run, whose growth check takes ten times that.
const int Controles = Volume(300, 30);

QWidget* Forme()
{
    auto* forme = new QWidget;
    forme->resize(1000, 580);
    for (int i = 0; i < Controles; ++i) {
        QObject* controle = Classes()[static_cast<std::size_t>(i) % Classes().size()](forme);
        controle->setObjectName(i % 50 == 0 ? QStringLiteral("BtnParametrage") : QStringLiteral("Controle%1").arg(i));
        if (auto* w = qobject_cast<QWidget*>(controle))
            w->setGeometry((i % 20) * 50, (i / 20) * 38, 48, 36);
    }
    for (int i = 0; i < 3; ++i) {
        auto* requete = new TQuery(forme);
        requete->SetDatabase(&MdBaseFactDev->VaDovuzADO);
        requete->SetSQL(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE"));
        requete->Open();
    }
    return forme;
}

void Initialisation(benchmark::State& state)
{
    double passe = 0, construction = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer chrono;
        chrono.start();
        QWidget* forme = Forme();
        construction += double(chrono.nsecsElapsed());
        state.ResumeTiming();
        chrono.restart();
        InitComposant(*forme, MdBaseFactDev->VaDovuzADO);
        passe += double(chrono.nsecsElapsed());
        state.PauseTiming();
        forme->show();
        delete forme;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 20 ms, 300 contrôles");
    state.counters["passe / construction"] = construction > 0 ? passe / construction : 0;
}

BENCHMARK(Initialisation)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(20));

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return base.Ouvrir(); });
}
