#include "FSelEtatsAnnuels.h"

#include "FBilan.h"
#include "FCptResultat.h"
#include "FSIG.h"
#include "MBilan.h"
#include "MCptResultat.h"
#include "MSIG.h"
#include "UClassesDates.h"

namespace {

const TTextesSelRapport TextesCptResultat
    = {"FrmSelCptResultat", "Compte de résultat", "Compte de résultat", "Sélectionner la période pour le rapport de Grand-Livre"};
const TTextesSelRapport TextesBilan = {"FrmSelBilan", "Bilan", "Bilan", "Sélectionner la période pour le rapport de bilan"};
const TTextesSelRapport TextesSIG = {"FrmSelSIG", "Soldes Intermédiaires de Gestion (SIG)", "Soldes Intermédiaires de Gestion (SIG)",
    "Sélectionner la période du rapport pour les Soldes Intermédiaires de Gestion (SIG)"};

} // namespace

TFrmSelCptResultat::TFrmSelCptResultat(QWidget* parent)
    : TFrmSelRapport(TextesCptResultat, new TMdCptResultat, ControleDateFin, parent)
    , Module(static_cast<TMdCptResultat*>(ModuleRapport()))
{
}

void TFrmSelCptResultat::Executer(const QDate& Debut, const QDate& Fin)
{
    TFrmCptResultat(*Module, Debut, Fin, this).exec();
}

TFrmSelBilan::TFrmSelBilan(QWidget* parent)
    : TFrmSelRapport(TextesBilan, new TMdBilan, ControleDateFin, parent)
    , Module(static_cast<TMdBilan*>(ModuleRapport()))
{
}

void TFrmSelBilan::Executer(const QDate& Debut, const QDate& Fin)
{
    TFrmBilan(*Module, Debut, Fin, this).exec();
}

TFrmSelSIG::TFrmSelSIG(QWidget* parent)
    : TFrmSelRapport(TextesSIG, new TMdSIG, ControleDateFin, parent)
    , Module(static_cast<TMdSIG*>(ModuleRapport()))
{
}

void TFrmSelSIG::Executer(const QDate& Debut, const QDate& Fin)
{
    TFrmSIG(*Module, Debut, Fin, this).exec();
}

void AfficherSelCptResultat(QWidget* parent)
{
    (new TFrmSelCptResultat(parent))->exec();
}

void AfficherSelBilan(QWidget* parent)
{
    (new TFrmSelBilan(parent))->exec();
}

void AfficherSelSIG(QWidget* parent)
{
    (new TFrmSelSIG(parent))->exec();
}
