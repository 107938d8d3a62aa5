/*
 * Lays out and fills the landscape report shared by the accounting books. Construire creates the
 * bands and labels once, ties the detail band to the data set and hooks Remplir to the report's
 * BeforePrint. Remplir then writes the period, the amounts and the colours each time, finding the
 * labels by name. Construire must therefore have run on a report before Remplir does, and the
 * names in the drawing tables must match those used in the code.
 */
#include "EditionLivre.h"

#include "DataSet.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "Formes.h"
#include "MBaseFactDev.h"
#include "Placement.h"

#include <stdexcept>

namespace {

// The width of the column band, as on the landscape page.
constexpr int LargeurBande = 1048;

const TDessin titrePage[] = {{"LblTitrePage", 0, 4, Ajuste, 24, 14, Gras}};
const TDessin enTete[]
    = {{"LblTitre", 0, 4, Ajuste, 22, 13, Gras}, {"LblPeriode", 0, 32, Ajuste, 16, 9, Normal, taLeftJustify, "Période sélectionnée du :"},
        {"LblDateDebut", 160, 32, Ajuste, 16, 9, Gras}, {"LblAu", 230, 32, Ajuste, 16, 9, Normal, taLeftJustify, " au "},
        {"LblDateFin", 255, 32, Ajuste, 16, 9, Gras}, {"LblDebours", 0, 52, Ajuste, 16, 9, Gras}};
// Two rows, the opening amounts at height 8 and the totals at height 30. The amounts take the left
// edges and width of the detail columns, so each figure prints under its own column.
const TDessin resume[] = {{"LblInitial", 0, 8, 400, 16, 9, Gras, taLeftJustify, "Montant initial sur la période"},
    {"LblInitHT", GaucheHT, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblInitTVA", GaucheTVA, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblInitTTC", GaucheTTC, 8, LargeurMontant, 16, 9, Gras, taRightJustify}, {"LblTotal", 0, 30, 400, 16, 10, Gras, taLeftJustify, "Total"},
    {"LblTotalHT", GaucheHT, 30, LargeurMontant, 16, 10, Gras, taRightJustify},
    {"LblTotalTVA", GaucheTVA, 30, LargeurMontant, 16, 10, Gras, taRightJustify},
    {"LblTotalTTC", GaucheTTC, 30, LargeurMontant, 16, 10, Gras, taRightJustify}};
// These names repeat the first row of the table above; a label added to that row must be added
// here too, or it would stay when the row is removed.
const char* const ligneInitiale[] = {"LblInitial", "LblInitHT", "LblInitTVA", "LblInitTTC"};

void Legende(const TQuickRep& Rapport, const char* Nom, const QString& Texte)
{
    // A name that is not found is passed over without an error, so a mistyped name shows up only
    // as a label left unfilled.
    if (TQRLabel* l = Rapport.Composant<TQRLabel>(QString::fromLatin1(Nom)))
        l->SetCaption(Texte);
}

QString Jour(const QDate& Date)
{
    return Date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TMdBaseFactDev& ModuleLivres()
{
    if (MdBaseFactDev == nullptr)
        throw std::logic_error("Le module de base n'est pas ouvert");
    return *MdBaseFactDev;
}

// The amounts come with TTC first, then HT and TVA, unlike the printed order HT, TVA, TTC. All six
// are doubles, so the compiler does not notice two of them swapped.
TEditionLivre::TEditionLivre(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT,
    double InitTVA, double TotalTTC, double TotalHT, double TotalTVA)
    : DateDebut(DateDebut)
    , DateFin(DateFin)
    , NoirEtBlanc(NoirEtBlanc)
    , HorsDebours(HorsDebours)
    , InitTTC(InitTTC)
    , InitHT(InitHT)
    , InitTVA(InitTVA)
    , TotalTTC(TotalTTC)
    , TotalHT(TotalHT)
    , TotalTVA(TotalTVA)
{
}

TEditionLivre::~TEditionLivre() = default;

// The report keeps the address of Lignes and of this object in its handlers, so both must live as
// long as the report can still print.
void TEditionLivre::Construire(
    TQuickRep& Rapport, const QString& Titre, TDataSet& Lignes, std::span<const TColonne> Colonnes, const QString& FormatDetail)
{
    Rapport.ReportTitle = Titre;
    Rapport.Orientation = QPageLayout::Landscape;
    Rapport.Font = QFont(QStringLiteral("Arial"), 8);
    Rapport.DataSet = &Lignes;

    TQRBand& page = Rapport.AjouterBande(rbPageHeader, QStringLiteral("QrBandTitrePage"));
    page.Height = 32;
    Ajouter<TQRLabel>(page, titrePage);
    TQRBand& colonnes = Rapport.AjouterBande(rbColumnHeader, QStringLiteral("QrBandEnTete"));
    colonnes.Height = 72;
    Ajouter<TQRLabel>(colonnes, enTete);
    // The captions sit on a child of the column header band, so they follow the period at the head
    // of each page.
    TQRBand& legendes = Rapport.AjouterBandeEnfant(colonnes, QStringLiteral("QrBandColonnes"));
    legendes.Height = 20;
    TQRShape& fond = legendes.Ajouter<TQRShape>(QStringLiteral("QRShapeEnTete"));
    fond.SetBounds(0, 0, LargeurBande, 20);
    fond.Pen = QPen(Qt::NoPen);
    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 16;
    // This creates the detail texts that the loop below looks up without testing for null, so it
    // has to come first.
    ConstruireColonnes(legendes, detail, &Lignes, Colonnes);
    // A detail text is named "Db" followed by its field, as in "DbAC_MONTANT_HT". Only amount
    // columns get the handler, and their text is replaced by the formatted number.
    for (const TColonne& c : Colonnes)
        if (c.Genre == TGenreColonne::Montant)
            Rapport.Composant<TQRDBText>(QStringLiteral("Db") + QString::fromLatin1(c.Champ))->OnPrint
                = [&Lignes, champ = QString::fromLatin1(c.Champ), FormatDetail](TQRDBText&, QString& Valeur) {
                      const TField* f = Lignes.FindField(champ);
                      // A missing field or a null amount prints blank, which keeps it distinct
                      // from a real zero passed through the format.
                      Valeur = f == nullptr || f->IsNull() ? QString() : TexteFormate(FormatDetail, f->AsFloat());
                  };

    TQRBand& fin = Rapport.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    fin.Height = 52;
    fin.Frame.DrawTop = true;
    Ajouter<TQRLabel>(fin, resume);
    ConstruirePiedListe(Rapport.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
    Legende(Rapport, "LblTitrePage", Titre);
    Legende(Rapport, "LblTitre", Titre);
    Rapport.BeforePrint = [this](TQuickRep& R) { Remplir(R); };
}

void TEditionLivre::Remplir(TQuickRep& Rapport) const
{
    RemplirPiedListe(Rapport);
    Legende(Rapport, "LblDateDebut", Jour(DateDebut));
    Legende(Rapport, "LblDateFin", Jour(DateFin));
    Legende(Rapport, "LblDebours", HorsDebours ? QStringLiteral("Hors débours") : QStringLiteral("Avec débours"));
    // One non-zero amount is enough to keep the row: HT 0, TVA 0 and TTC 50 print all three. When
    // all are 0 the four labels leave the layout for good, which suits later preparations because
    // the amounts are constant. The totals keep their place at height 30.
    if (InitHT != 0 || InitTVA != 0 || InitTTC != 0) {
        Legende(Rapport, "LblInitHT", TexteFormate(FormatMontant, InitHT));
        Legende(Rapport, "LblInitTVA", TexteFormate(FormatMontant, InitTVA));
        Legende(Rapport, "LblInitTTC", TexteFormate(FormatMontant, InitTTC));
    } else
        for (const char* nom : ligneInitiale)
            Rapport.Supprimer(QString::fromLatin1(nom));
    // The totals are printed as received; nothing is added up from the lines here.
    Legende(Rapport, "LblTotalHT", TexteFormate(FormatMontant, TotalHT));
    Legende(Rapport, "LblTotalTVA", TexteFormate(FormatMontant, TotalTVA));
    Legende(Rapport, "LblTotalTTC", TexteFormate(FormatMontant, TotalTTC));

    const QColor fond = NoirEtBlanc ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0);
    TQRBand& legendes = *Rapport.Bande(QStringLiteral("QrBandColonnes"));
    legendes.Color = fond;
    TQRShape& forme = *Rapport.Composant<TQRShape>(QStringLiteral("QRShapeEnTete"));
    forme.Width = LargeurBande;
    forme.Brush = fond;
    // The cast picks out the captions among the band's components. The background shape is not a
    // label, which is why it is coloured separately above.
    for (const auto& c : legendes.Composants())
        if (auto* l = dynamic_cast<TQRCustomLabel*>(c.get())) {
            l->Color = fond;
            l->FontColor = Qt::black;
        }
}
