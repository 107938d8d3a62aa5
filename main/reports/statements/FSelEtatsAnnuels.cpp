/*
 * Opens the period selection for each of the three statements, then the statement itself. One
 * template ties a module type to its screen type and hands the selection window a function that
 * opens that screen. The window thus handles every statement through the base module type.
 */
#include "FSelEtatsAnnuels.h"

#include "FBilan.h"
#include "FCptResultat.h"
#include "FSIG.h"
#include "MBilan.h"
#include "MCptResultat.h"
#include "MSIG.h"

namespace {

const TTextesSelRapport TextesCptResultat
    = {"FrmSelCptResultat", "Compte de résultat", "Compte de résultat", "Sélectionner la période pour le rapport de Grand-Livre"};
const TTextesSelRapport TextesBilan = {"FrmSelBilan", "Bilan", "Bilan", "Sélectionner la période pour le rapport de bilan"};
const TTextesSelRapport TextesSIG = {"FrmSelSIG", "Soldes Intermédiaires de Gestion (SIG)", "Soldes Intermédiaires de Gestion (SIG)",
    "Sélectionner la période du rapport pour les Soldes Intermédiaires de Gestion (SIG)"};

// The static_cast has no check at run time; it holds because the module passed in is the one
// created here with the same type. The screen is a temporary that lives until its exec returns.
template <class Module, class Ecran> void Afficher(const TTextesSelRapport& Textes, QWidget* parent)
{
    const auto ouvrir
        = [](TMdEtatAnnuel& M, const QDate& Debut, const QDate& Fin, QWidget* owner) { Ecran(static_cast<Module&>(M), Debut, Fin, owner).exec(); };
    (new TFrmSelEtatAnnuel(Textes, new Module, ouvrir, parent))->exec();
}

} // namespace

// The module goes to the base class and is also kept here under its own type, which ouvrir_ needs.
TFrmSelEtatAnnuel::TFrmSelEtatAnnuel(const TTextesSelRapport& Textes, TMdEtatAnnuel* Module, TOuvrir Ouvrir, QWidget* parent)
    : TFrmSelRapport(Textes, Module, ControleDateFin, parent)
    , Module(Module)
    , ouvrir_(std::move(Ouvrir))
{
}

// Returns once the statement is closed; the selection window is its parent, so it stays open
// behind.
void TFrmSelEtatAnnuel::Executer(const QDate& Debut, const QDate& Fin)
{
    ouvrir_(*Module, Debut, Fin, this);
}

void AfficherSelCptResultat(QWidget* parent)
{
    Afficher<TMdCptResultat, TFrmCptResultat>(TextesCptResultat, parent);
}

void AfficherSelBilan(QWidget* parent)
{
    Afficher<TMdBilan, TFrmBilan>(TextesBilan, parent);
}

void AfficherSelSIG(QWidget* parent)
{
    Afficher<TMdSIG, TFrmSIG>(TextesSIG, parent);
}
