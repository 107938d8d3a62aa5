/*
 * Lays out the landscape list of invoices between two dates. The constructor has ConstruireListe
 * make the common bands, then adds the period labels beside the title and two flag columns among
 * the ordinary ones. Before each pass the title and the period are set side by side and coloured;
 * before each detail line the two flags are read from the current record.
 */
#include "FDatesFacturesPDF.h"

#include "DataSet.h"
#include "EditionListe.h"
#include "Placement.h"

namespace {

constexpr TGenreColonne date = TGenreColonne::Date;
// The gaps leave room for the flags: Montant ends at 840 and the next column starts at 900, so
// Validée fits from 845 to 895, and Annulée starts at 980, after the last column ends at 975.
const TColonne colonnes[] = {{"N° Facture", "DF_NUM", 0, 110}, {"Client", "CLI_CODE", 115, 70},
    {"Raison Sociale / Nom Prénom", "CLI_RAISOC", 190, 250}, {"Objet", "DF_REF", 445, 230}, {"Date", "DF_DATE", 680, 70, taLeftJustify, date},
    {"Montant", "DF_MONTANT", 755, 85, taRightJustify, TGenreColonne::Montant}, {"Réglée le...", "DF_DATE_REGLEE", 900, 75, taLeftJustify, date}};
const TDessin legendesDrapeaux[]
    = {{"LblColValidee", 845, 3, 50, 14, 0, Gras, taCenter, "Validée"}, {"LblColAnnulee", 980, 3, 60, 14, 0, Gras, taCenter, "Annulée"}};
const TDessin drapeaux[] = {{"LblValidee", 845, 2, 50, 14, 0, Normal, taCenter}, {"LblAnnulee", 980, 2, 60, 14, 0, Normal, taCenter}};
// The lefts of 0 are placeholders: the before-print handler places these labels once their texts
// are known.
const TDessin periode[] = {{"LblDateDebut", 0, 6, Ajuste, 22, 14, Gras}, {"LblEtLe", 0, 6, Ajuste, 22, 14, Gras, taLeftJustify, "ET LE "},
    {"LblDateFin", 0, 6, Ajuste, 22, 14, Gras}};

} // namespace

TFrmEDatesFacturesPDF::TFrmEDatesFacturesPDF(bool NoirEtBlanc, const QString& DateDebutText, const QString& DateFinText)
    : NoirEtBlanc(NoirEtBlanc)
    , DateDebutText(DateDebutText)
    , DateFinText(DateFinText)
{
    QrEDatesFactures.Orientation = QPageLayout::Landscape;
    QrEDatesFactures.ReportTitle = QStringLiteral("Liste des factures");
    QrEDatesFactures.BeforePrint = [this](TQuickRep&) { QrEDatesFacturesBeforePrint(); };
    // This call must come before the additions below, which use the bands it creates without
    // testing for null. The dataset pointer is read now, so the list must be published before the
    // layout is built; when null, the columns are built without values.
    ConstruireListe(
        QrEDatesFactures, QStringLiteral("LISTE DES FACTURES ENTRE LE "), TblFacturesDatesFactures, colonnes, QStringLiteral("Edité le "));
    Ajouter<TQRLabel>(*QrEDatesFactures.Bande(rbPageHeader), periode);
    Ajouter<TQRLabel>(*QrEDatesFactures.Bande(rbColumnHeader), legendesDrapeaux);
    TQRBand& detail = *QrEDatesFactures.Bande(rbDetail);
    Ajouter<TQRLabel>(detail, drapeaux);
    detail.BeforePrint = [this](TQRBand&) { QrBandDetailBeforePrint(); };
}

TFrmEDatesFacturesPDF::~TFrmEDatesFacturesPDF() = default;

void TFrmEDatesFacturesPDF::QrEDatesFacturesBeforePrint()
{
    RemplirPiedListe(QrEDatesFactures);
    // The period follows the title, each text after the one before.
    int gauche = 0;
    for (const char* nom : {"LblTitre", "LblDateDebut", "LblEtLe", "LblDateFin"}) {
        TQRLabel* l = QrEDatesFactures.Composant<TQRLabel>(QString::fromLatin1(nom));
        if (l == nullptr)
            continue;
        if (l->Name() == QStringLiteral("LblDateDebut"))
            l->SetCaption(DateDebutText);
        else if (l->Name() == QStringLiteral("LblDateFin"))
            l->SetCaption(DateFinText);
        l->Left = gauche;
        // The caption is set before the width is read, since the next label depends on it. A title
        // 400 wide puts the first date at 406; if that date is 90 wide, "ET LE " starts at 502.
        gauche = l->Left + l->Width + 6;
        ColorerTexte(l, NoirEtBlanc);
    }
    // The flag captions were added to this band, so they are coloured with the others.
    ColorerEnTete(*QrEDatesFactures.Bande(rbColumnHeader), NoirEtBlanc);
}

void TFrmEDatesFacturesPDF::QrBandDetailBeforePrint()
{
    const auto drapeau = [this](const char* Champ) {
        const TDataSet* factures = QrEDatesFactures.DataSet;
        const TField* f = factures != nullptr ? factures->FindField(QString::fromLatin1(Champ)) : nullptr;
        // Only the text "T" prints an X. Any other value, a missing field or a missing dataset
        // prints a space.
        return f != nullptr && f->AsString() == QStringLiteral("T") ? QStringLiteral("X") : QStringLiteral(" ");
    };
    if (TQRLabel* l = QrEDatesFactures.Composant<TQRLabel>(QStringLiteral("LblValidee")))
        l->SetCaption(drapeau("DF_VALIDE"));
    if (TQRLabel* l = QrEDatesFactures.Composant<TQRLabel>(QStringLiteral("LblAnnulee")))
        l->SetCaption(drapeau("DF_ANNULEE"));
}
