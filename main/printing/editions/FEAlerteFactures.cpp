/*
 * Lists the overdue quotes and invoices on the shared list bands, and refreshes the footer and the
 * title colour before each pass.
 */
#include "FEAlerteFactures.h"

#include "EditionListe.h"
#include "MBaseFactDev.h"

namespace {

const TColonne colonnes[] = {{"Date", "DF_DATE", 0, 70, taLeftJustify, TGenreColonne::Date}, {"Numéro", "DF_NUM", 75, 110},
    {"Raison Sociale client", "CLI_RAISOC", 190, 260}, {"Montant", "DF_MONTANT", 455, 85, taRightJustify, TGenreColonne::Montant},
    {"Echéance", "DF_DATE_ECHE", 550, 70, taLeftJustify, TGenreColonne::Date}, {"Rarod/Fact.", "DF_TYPE", 630, 85}};

} // namespace

TFrmEAlerteFactures::TFrmEAlerteFactures(bool NoirEtBlanc)
    : NoirEtBlanc(NoirEtBlanc)
{
    QrEFactures.ReportTitle = QStringLiteral("Alerte factures");
    QrEFactures.BeforePrint = [this](TQuickRep&) { QrEFacturesBeforePrint(); };
    // The data module is dereferenced here, so MdBaseFactDev must exist before the layout is
    // built.
    ConstruireListe(QrEFactures, QStringLiteral("LISTE DES DEVIS ET FACTURES DONT LA DATE D'ECHEANCE EST DEPASSEE :"),
        &MdBaseFactDev->CdsFacturesDVFAImp, colonnes, QStringLiteral("Edité le "));
}

TFrmEAlerteFactures::~TFrmEAlerteFactures() = default;

void TFrmEAlerteFactures::QrEFacturesBeforePrint()
{
    RemplirPiedListe(QrEFactures);
    // Only the title follows the black-and-white choice; the column captions keep the colours they
    // were built with.
    ColorerTexte(QrEFactures.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
}
