#include "AssistantParametrage.h"

#include "FParamEcran1.h"
#include "FParamEcran2.h"
#include "FParamEcran4.h"
#include "FParamEcran6.h"
#include "FParam_Ecran_1bis.h"
#include "MParamEcran.h"

#include <QButtonGroup>

#include <memory>

namespace {

enum class Etape { Coordonnees, Activite, ServicesPersonne, Options, Fin, Sortie };

// Each window is created the first time it is needed and kept, with what was typed, until the
// wizard ends.
struct Fenetres {
    TMdParamEcran module;
    std::unique_ptr<TFrmParamEcran1> coordonnees;
    std::unique_ptr<TFrmParam_Ecran_1bis> activite;
    std::unique_ptr<TFrmParamEcran2> services;
    std::unique_ptr<TFrmParamEcran4> options;
    std::unique_ptr<TFrmParamEcran6> fin;
};

template <class T, class... Args> T& Creer(std::unique_ptr<T>& Fenetre, Args&... args)
{
    if (!Fenetre)
        Fenetre = std::make_unique<T>(args...);
    return *Fenetre;
}

Etape Suivre(Fenetres& f, Etape e)
{
    switch (e) {
    case Etape::Coordonnees: {
        TFrmParamEcran1& w = Creer(f.coordonnees, f.module);
        w.exec();
        return w.Navigation == TSortieAssistant::Suivant ? Etape::Activite : Etape::Sortie;
    }
    case Etape::Activite: {
        TFrmParam_Ecran_1bis& w = Creer(f.activite, f.module);
        w.FenetreServicesExiste = f.services != nullptr;
        w.exec();
        if (w.Navigation == TSortieAssistant::Precedent)
            return Etape::Coordonnees;
        if (w.Navigation != TSortieAssistant::Suivant)
            return Etape::Sortie;
        return w.VersServicesPersonne ? Etape::ServicesPersonne : Etape::Options;
    }
    case Etape::ServicesPersonne: {
        TFrmParamEcran2& w = Creer(f.services, f.module);
        w.exec();
        return w.Navigation == TSortieAssistant::Suivant  ? Etape::Options
            : w.Navigation == TSortieAssistant::Precedent ? Etape::Activite
                                                          : Etape::Sortie;
    }
    case Etape::Options: {
        TFrmParamEcran4& w = Creer(f.options, f.module);
        w.PeriodeCalcul = f.activite->RgPeriode->checkedId() == 1 ? QStringLiteral("M") : QStringLiteral("T");
        w.exec();
        if (w.Navigation == TSortieAssistant::Suivant)
            return Etape::Fin;
        if (w.Navigation != TSortieAssistant::Precedent)
            return Etape::Sortie;
        return f.services ? Etape::ServicesPersonne : Etape::Activite;
    }
    case Etape::Fin:
        Creer(f.fin).exec();
        return Etape::Sortie;
    case Etape::Sortie:
        break;
    }
    return Etape::Sortie;
}

} // namespace

bool ExecuterAssistantParametrage()
{
    FermetureDemandee = false;
    Fenetres fenetres;
    MdParamEcran = &fenetres.module;
    for (Etape e = Etape::Coordonnees; e != Etape::Sortie;)
        e = Suivre(fenetres, e);
    MdParamEcran = nullptr;
    return FermetureDemandee;
}
