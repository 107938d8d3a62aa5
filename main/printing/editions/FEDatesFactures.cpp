/*
 * Lays out the list from tables of named rectangles. The constructor creates the title, column,
 * detail and footer bands, fills them, then finds components again by name to bind or colour them,
 * so each must be added before it is looked up. The report keeps only the address of the query,
 * which has to stay alive until printing is done. The footer and the colours are set when printing
 * starts, and the two ticks before each detail line.
 */
#include "FEDatesFactures.h"

#include "CouleursEdition.h"
#include "DataSet.h"
#include "EditionListe.h"
#include "Formes.h"
#include "Placement.h"

namespace {

// Font heights of the design in pixels, as points.
constexpr int PointsTitre = 17, PointsColonnes = 9, PointsDetail = 7;

const TDessin titre[] = {{"LblTitre", 20, 10, Ajuste, 28, PointsTitre, Gras}};
const TDessin barre[] = {{"ShpBarre", 8, 6, 5, 36}};

// Captions are centred over columns whose left and width are repeated in the table of values;
// moving a column means changing both.
const TDessin legendes[] = {{"LblColDF_NUM", 8, 5, 91, 16, PointsColonnes, Gras, taCenter, "N° Facture"},
    {"LblColCLI_CODE", 103, 5, 66, 16, PointsColonnes, Gras, taCenter, "Client"},
    {"LblColCLI_RAISOC", 174, 5, 212, 16, PointsColonnes, Gras, taCenter, "Raison Sociale / Nom Prénom"},
    {"LblColDF_REF", 391, 5, 233, 16, PointsColonnes, Gras, taCenter, "Objet"},
    {"LblColDF_DATE", 628, 5, 65, 16, PointsColonnes, Gras, taCenter, "Date"},
    {"LblColDF_MONTANT", 697, 5, 56, 16, PointsColonnes, Gras, taCenter, "HT"},
    {"LblColDF_MONTANT_TVA", 758, 5, 47, 16, PointsColonnes, Gras, taCenter, "TVA"},
    {"LblColDF_MONTANT_TTC", 807, 5, 56, 16, PointsColonnes, Gras, taCenter, "TTC"},
    {"LblColDF_VALIDE", 865, 5, 52, 16, PointsColonnes, Gras, taCenter, "Validée"},
    {"LblColDF_DATE_REGLEE", 920, 5, 78, 16, PointsColonnes, Gras, taCenter, "Réglée le..."},
    {"LblColDF_ANNULEE", 1003, 5, 55, 16, PointsColonnes, Gras, taCenter, "Annulée"}};

// The part of the name after "Db" is the field to bind, so renaming a row here also changes the
// field it reads.
const TDessin valeurs[] = {{"DbDF_NUM", 8, 3, 91, 14, PointsDetail}, {"DbCLI_CODE", 103, 3, 66, 14, PointsDetail},
    {"DbCLI_RAISOC", 174, 3, 212, 14, PointsDetail}, {"DbDF_REF", 391, 3, 233, 14, PointsDetail},
    {"DbDF_DATE", 628, 3, 65, 14, PointsDetail, Normal, taCenter}, {"DbDF_MONTANT", 697, 3, 56, 14, PointsDetail, Normal, taRightJustify},
    {"DbDF_MONTANT_TVA", 758, 3, 47, 14, PointsDetail, Normal, taRightJustify},
    {"DbDF_MONTANT_TTC", 807, 3, 56, 14, PointsDetail, Normal, taRightJustify},
    {"DbDF_DATE_REGLEE", 920, 3, 78, 14, PointsDetail, Normal, taRightJustify}};

// A box under "Validée" and one under "Annulée", each with its tick.
const TDessin cases[] = {{"ShpValidee", 885, 4, 12, 12}, {"ShpAnnulee", 1024, 4, 12, 12}};
// Each tick has the left and width of its box. The first is centred on 885 + 6 = 891, the middle
// of the "Validée" column at 865 + 26.
const TDessin coches[]
    = {{"LblValidee", 885, 3, 12, 14, PointsDetail, Gras, taCenter}, {"LblAnnulee", 1024, 3, 12, 14, PointsDetail, Gras, taCenter}};

} // namespace

TFrmEDatesFactures::TFrmEDatesFactures(TDataSet& Factures, bool NoirEtBlanc, const QString& DateDebutText, const QString& DateFinText)
    : NoirEtBlanc(NoirEtBlanc)
    , DateDebutText(DateDebutText)
    , DateFinText(DateFinText)
{
    TQuickRep& r = QrEDatesFactures;
    r.ReportTitle = QStringLiteral("Liste des factures");
    r.Orientation = QPageLayout::Landscape;
    r.TopMargin = r.BottomMargin = 5;
    r.LeftMargin = r.RightMargin = 8;
    r.DataSet = &Factures;
    r.BeforePrint = [this](TQuickRep&) { QrEDatesFacturesBeforePrint(); };

    TQRBand& entete = r.AjouterBande(rbPageHeader, QStringLiteral("QrBandTitre"));
    entete.Height = 48;
    Ajouter<TQRShape>(entete, barre);
    TQRShape& trait = *r.Composant<TQRShape>(QStringLiteral("ShpBarre"));
    trait.Pen = QPen(Qt::NoPen);
    trait.Brush = CouleurQt(7566195);
    Ajouter<TQRLabel>(entete, titre);
    // The title is composed once, here; changing DateDebutText or DateFinText afterwards does not
    // alter it.
    r.Composant<TQRLabel>(QStringLiteral("LblTitre"))
        ->SetCaption(QStringLiteral("LISTE DES FACTURES ENTRE LE ") + DateDebutText + QStringLiteral(" ET LE ") + DateFinText);

    TQRBand& colonnes = r.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    colonnes.Height = 25;
    Ajouter<TQRLabel>(colonnes, legendes);

    TQRBand& detail = r.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 20;
    Ajouter<TQRDBText>(detail, valeurs);
    Ajouter<TQRShape>(detail, cases);
    Ajouter<TQRLabel>(detail, coches);
    for (const TDessin& v : valeurs) {
        auto* texte = r.Composant<TQRDBText>(QString::fromLatin1(v.Nom));
        texte->FontColor = CouleurQt(1710618);
        // Skipping two characters turns "DbDF_MONTANT" into the field DF_MONTANT. Every value is
        // bound with the kind Texte, amounts included.
        LierChamp(*texte, Factures, QString::fromLatin1(v.Nom + 2), TGenreColonne::Texte);
    }
    for (const TDessin& c : coches)
        r.Composant<TQRLabel>(QString::fromLatin1(c.Nom))->FontColor = CouleurQt(1710618);
    detail.BeforePrint = [this](TQRBand&) { QrBandDetailBeforePrint(); };

    TQRBand& pied = r.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied"));
    ConstruirePiedListe(pied, QStringLiteral("Edité le "));
    // Set after the call that builds the footer, so this height is the one that stands.
    pied.Height = 32;
    // The label comes from ConstruirePiedListe, so the lookup has to follow that call.
    TQRLabel& version = *r.Composant<TQRLabel>(QStringLiteral("LblVersion"));
    // The font is changed on a copy and has to be given back with SetFont to take effect.
    QFont italique = version.Font();
    italique.setItalic(true);
    version.SetFont(italique);
}

TFrmEDatesFactures::~TFrmEDatesFactures() = default;

void TFrmEDatesFactures::QrEDatesFacturesBeforePrint()
{
    RemplirPiedListe(QrEDatesFactures);
    ColorerTexte(QrEDatesFactures.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    ColorerEnTete(*QrEDatesFactures.Bande(rbColumnHeader), NoirEtBlanc);
}

void TFrmEDatesFactures::QrBandDetailBeforePrint()
{
    const TDataSet& factures = *QrEDatesFactures.DataSet;
    // Both labels are reused for every line, so a caption is written in either case; otherwise the
    // X of one invoice would stay on the next.
    for (const auto& [etiquette, champ] : {std::pair{"LblValidee", "DF_VALIDE"}, std::pair{"LblAnnulee", "DF_ANNULEE"}}) {
        const TField* f = factures.FindField(QString::fromLatin1(champ));
        // A missing field, or any value other than "T", leaves the box empty.
        const bool coche = f != nullptr && f->AsString() == QLatin1String("T");
        QrEDatesFactures.Composant<TQRLabel>(QString::fromLatin1(etiquette))->SetCaption(coche ? QStringLiteral("X") : QString());
    }
}
