/*
 * Builds, fills and frames the VAT block of the summary band, whose parts are found by component
 * name. ConstruireBlocTVA creates the header box, captions, mentions, rows and frame; each pass
 * then has ChoisirBlocTVA keep either the table or one mention and remove the rest. What still
 * exists is the state the later steps read: EncadrerBlocTVA and BasBlocTVA deduce the block's
 * extent from the remaining rows and header, so they must run after the choice. The amounts come
 * from the global TabTVA, which must be filled before construction because it sets how many rows
 * are made.
 */
#include "BlocTVA.h"

#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "TotauxDocument.h"
#include "UPaiCom1.h"

#include <algorithm>

namespace {

const QColor Teinte(243, 243, 244);
// Minimum number of rows built. It also marks the row whose amount label is 109 wide instead of
// 110.
constexpr int LignesDessinees = 3;

// The figures are left, top, width and height; the labels add font size, style, alignment and
// text.
const TDessin entete[] = {{"QrPdfTVA", 7, 93, 310, 23}};
const TDessin legendes[] = {
    {"LblCodeTVA", 13, 95, 78, 19, 9, Gras, taCenter, "Taux"},
    {"LblTauxTVA", 97, 95, 99, 19, 9, Gras, taCenter, "Base HT"},
    {"LblMntTVA", 202, 95, 109, 19, 9, Gras, taCenter, "Montant TVA"},
    {"LblAutoLiquidation", 13, 94, 298, 14, 8, Gras, taCenter, "AUTO-LIQUIDATION"},
    {"LblMentionAutoLiq", 13, 107, 298, 15, 7, Normal, taCenter, "justifiant l'absence de collecte de la taxe par le sous-traitant"},
    {"LblMentionHorsUE", 13, 94, 298, 22, 7, Normal, taCenter, "Exonération de TVA - Article 262 1° du CGI"},
    {"LblMentionUE", 13, 94, 298, 22, 7, Normal, taCenter,
        "Autoliquidation par le preneur, article 262 ter 1° du CGI ou selon l'article 138 de la directive 2006/112/CE"},
};
// Design values only: PlacerCadreTVA recomputes position and size from the header whenever the
// frame is kept.
const TDessin cadre[] = {{"QrShapeTVA", 323, 77, 65, 65}};
const char* const colonnes[] = {"LblCodeTVA", "LblTauxTVA", "LblMntTVA"};
const char* const mentions[] = {"LblAutoLiquidation", "LblMentionAutoLiq", "LblMentionHorsUE", "LblMentionUE"};

// The credit notes hold the block higher and one unit to the left; their PDF member 11 units higher
// still. Their rows start at the left of the header box, the first one 23 under it.
struct TGabaritTVA {
    TGenreEdition Genre;
    // Mask of the variants the entry serves; ~0u accepts any non-zero variant.
    unsigned Variantes;
    int Gauche, HautLignes;
};
// Searched in order, first match wins. The grouped genre has no entry and falls back on the first
// one, which must therefore stay in front.
const TGabaritTVA gabarits[]
    = {{TGenreEdition::Vente, ~0u, 7, 116}, {TGenreEdition::Avoir, vImpressionTVA | vImpPdfTVA, 6, 109}, {TGenreEdition::Avoir, vPdfTVA, 6, 98}};
const TPlacement avoirImpression[] = {{"QrPdfTVA", 6, 86, 311, 23}, {"LblCodeTVA", 13, 88, 78, 19}, {"LblTauxTVA", 97, 88, 99, 19},
    {"LblMntTVA", 202, 88, 109, 19}, {"LblAutoLiquidation", 11, 89, 298, 14}, {"LblMentionAutoLiq", 11, 102, 298, 15},
    {"LblMentionHorsUE", 13, 98, 298, 22}, {"LblMentionUE", 12, 89, 298, 22}};
const TPlacement avoirImpPdf[] = {{"LblAutoLiquidation", 12, 88, 298, 19}};
const TPolice policeAutoLiquidationImpPdf[] = {{"LblAutoLiquidation", 10}};
const TPlacement avoirPdf[] = {{"QrPdfTVA", 6, 75, 311, 23}, {"LblCodeTVA", 13, 77, 78, 19}, {"LblTauxTVA", 97, 77, 99, 19},
    {"LblMntTVA", 202, 77, 109, 19}, {"LblAutoLiquidation", 11, 78, 298, 14}, {"LblMentionAutoLiq", 11, 91, 298, 15},
    {"LblMentionHorsUE", 13, 87, 298, 22}, {"LblMentionUE", 12, 78, 298, 22}};
// The first two masks share vImpPdfTVA, and both entries place LblAutoLiquidation: at 11, 89 in
// the first and 12, 88 in the second. Their order therefore matters.
const TDelta deltasAvoir[]
    = {{vImpressionTVA | vImpPdfTVA, avoirImpression}, {vImpPdfTVA, avoirImpPdf, policeAutoLiquidationImpPdf}, {vPdfTVA, avoirPdf}};
// The grouped layouts' PDF made from the print layout: a taller reverse-charge title.
const TPlacement regroupeImpPdf[] = {{"LblAutoLiquidation", 13, 95, 298, 19}};
const TDelta deltasRegroupe[] = {{vImpPdfTVA, regroupeImpPdf, policeAutoLiquidationImpPdf}};

const TGabaritTVA& Gabarit(const TEditionVente& E)
{
    for (const TGabaritTVA& g : gabarits)
        if (g.Genre == E.Membre.Genre && (g.Variantes & E.Membre.Variante) != 0)
            return g;
    return gabarits[0];
}

// Row n (from 1): its box and its three labels.
struct TLigneTVA {
    QByteArray Forme, Taux, Base, Montant;
};
// Row 2 gives QrPdfTVA2, LblTauxTVA2, LblBaseTVA2 and MntTVA2. The header box has the same stem
// without a number, so it is never counted as a row.
TLigneTVA Ligne(int N)
{
    const QByteArray n = QByteArray::number(N);
    return {"QrPdfTVA" + n, "LblTauxTVA" + n, "LblBaseTVA" + n, "MntTVA" + n};
}

// Counts upwards from 1 and stops at the first missing box. The numbering must stay without gaps:
// with row 1 gone, rows 2 and 3 would no longer be counted.
int NombreLignes(const TEditionVente& E)
{
    int n = 0;
    while (E.Existe(Ligne(n + 1).Forme.constData()))
        ++n;
    return n;
}

void RetirerLigne(TEditionVente& E, int N)
{
    const TLigneTVA l = Ligne(N);
    for (const QByteArray& nom : {l.Forme, l.Taux, l.Base, l.Montant})
        E.Supprimer(nom.constData());
}

// Removes the captions and rows but leaves the header box, which AfficherMention reuses as its
// background. The count is taken once and the rows go from the last to the first, which keeps the
// numbering continuous throughout.
void RetirerTableau(TEditionVente& E)
{
    for (const char* nom : colonnes)
        E.Supprimer(nom);
    for (int n = NombreLignes(E); n >= 1; --n)
        RetirerLigne(E, n);
}

void ColorerEnTete(TEditionVente& E, std::initializer_list<const char*> Legendes)
{
    Colorer(E, "QrPdfTVA", FondDocument(E), TexteSurFondDocument(E));
    for (const char* nom : Legendes)
        Colorer(E, nom, FondDocument(E), TexteSurFondDocument(E));
}

// Lays out the table from Top and writes one row per entry of TabTVA. A document with DF_DEBOURS
// at T counts as having no entries, so the whole block is removed and BasBlocTVA then returns 0.
void RemplirTableauTVA(TEditionVente& E, int Top)
{
    for (const char* nom : mentions)
        E.Supprimer(nom);
    const int lignes = E.Document("DF_DEBOURS") == QLatin1String("T") ? 0 : int(TabTVA.size());
    auto* entete = E.C<TQRPrintable>("QrPdfTVA");
    if (lignes == 0 || entete == nullptr) {
        E.Supprimer("QrPdfTVA");
        RetirerTableau(E);
        return;
    }
    // With Top 93 and a header 23 high, the first row starts at 93 + 23 + 2 = 118; if that row is
    // 20 high, the next starts at 140.
    entete->Top = Top;
    for (const char* nom : colonnes)
        if (auto* legende = E.C<TQRPrintable>(nom)) {
            legende->Top = Top + 1;
            legende->Height = entete->Height - 1;
        }
    // Every code gets its row, under the one before.
    int haut = Bas(*entete) + 2;
    for (int n = 1; n <= lignes; ++n) {
        const TLigneTVA l = Ligne(n);
        auto* forme = E.C<TQRShape>(l.Forme.constData());
        if (forme == nullptr)
            break;
        forme->Top = haut;
        for (const QByteArray& nom : {l.Taux, l.Base, l.Montant})
            if (auto* etiquette = E.C<TQRPrintable>(nom.constData())) {
                etiquette->Top = haut + 1;
                etiquette->Height = forme->Height - 1;
            }
        haut = Bas(*forme) + 2;
    }
    // Surplus rows go from the last down: with one VAT code and three rows built, row 3 is
    // removed, then row 2. This must precede the framing, which measures whatever rows are left.
    for (int n = NombreLignes(E); n > lignes; --n)
        RetirerLigne(E, n);
    ColorerEnTete(E, {"LblCodeTVA", "LblTauxTVA", "LblMntTVA"});

    // For a document invoiced tax included, the base is deduced from the total: 120.00 with 20.00
    // of VAT prints 100.00. Otherwise the stored BaseHT is used.
    const bool ttc = E.Document("FACTURER_TTC") == QLatin1String("T");
    for (int i = 0; i < lignes; ++i) {
        const TLigneTVA l = Ligne(i + 1);
        if (!E.Existe(l.Forme.constData()))
            continue;
        const TStructTVA& t = TabTVA[size_t(i)];
        // The index starts at 0, so rows 1, 3, 5 are tinted and the others white. In black and
        // white they are all white.
        const QColor fond = !E.NoirEtBlanc && i % 2 == 0 ? Teinte : QColor(Qt::white);
        for (const QByteArray& nom : {l.Forme, l.Taux, l.Base, l.Montant})
            Colorer(E, nom.constData(), fond, Qt::black);
        const double base = ttc ? t.MontantTTC - t.MontantTVA : t.BaseHT;
        E.C<TQRLabel>(l.Taux.constData())->SetCaption(TexteFormate(QStringLiteral("#0.00%"), arrondi(t.Taux, 2)));
        E.C<TQRLabel>(l.Base.constData())->SetCaption(TexteFormate(QStringLiteral("### ### ##0.00 €"), arrondi(base, 2)));
        E.C<TQRLabel>(l.Montant.constData())->SetCaption(TexteFormate(QStringLiteral("### ##0.00 €"), arrondi(t.MontantTVA, 2)));
    }
}

// The table turned into a box with one mention: the title of a reverse charge and its reason, or
// the text of an exemption.
void AfficherMention(TEditionVente& E, int Top, std::initializer_list<const char*> Gardees)
{
    // Names are compared by content with qstrcmp, because equal literals need not share an
    // address.
    for (const char* nom : mentions)
        if (std::find_if(Gardees.begin(), Gardees.end(), [&](const char* g) { return qstrcmp(g, nom) == 0; }) == Gardees.end())
            E.Supprimer(nom);
    RetirerTableau(E);
    auto* entete = E.C<TQRPrintable>("QrPdfTVA");
    if (entete == nullptr)
        return;
    entete->Top = Top;
    int haut = Top + 2;
    // Starts with 2 units above and 2 below the text: a single mention 22 high gives a box of 26.
    int hauteur = 4;
    for (const char* nom : Gardees)
        if (auto* mention = E.C<TQRPrintable>(nom)) {
            mention->Top = haut;
            haut = Bas(*mention) + 2;
            hauteur += mention->Height;
        }
    entete->Height = hauteur;
    ColorerEnTete(E, Gardees);
}

// The customer's country by its name.
bool Pays(const QString& Nom, QString& CodeIso, bool& UnionEuropeenne)
{
    // The query is shared, so it is closed before the parameter changes and reopened to run with
    // the new name. When no country matches, the function returns false and leaves both output
    // arguments as they were.
    TQuery& pays = MdBaseFactDev->QrPays;
    pays.Close();
    pays.ParamByName(QStringLiteral("LIB_PAYS")).SetAsString(Nom);
    pays.Open();
    if (pays.IsEmpty())
        return false;
    CodeIso = pays.FieldByName(QStringLiteral("CODE_ISO")).AsString();
    UnionEuropeenne = pays.FieldByName(QStringLiteral("PAYS_UE")).AsString() == QLatin1String("T");
    return true;
}

// Amounts are rounded to cents first, so a residue such as 0.004 does not count as VAT charged. An
// empty TabTVA gives false.
bool TVAFacturee()
{
    return std::any_of(TabTVA.begin(), TabTVA.end(), [](const TStructTVA& t) { return arrondi(t.MontantTVA, 2) != 0; });
}

// Wraps the frame around the header and the rows still present, so positions must be final.
// Without a header there is nothing to surround and the frame is removed.
void PlacerCadreTVA(TEditionVente& E)
{
    auto* cadre = E.C<TQRShape>("QrShapeTVA");
    const TQRPrintable* entete = E.C<TQRPrintable>("QrPdfTVA");
    if (cadre == nullptr)
        return;
    if (entete == nullptr) {
        E.Supprimer("QrShapeTVA");
        return;
    }
    cadre->Top = entete->Top - 1;
    cadre->Left = entete->Left - 1;
    cadre->Width = entete->Width + 1;
    const int lignes = NombreLignes(E);
    // With the header at 93 the frame starts at 92; a last row ending at 160 gives a height of 160
    // - 92 + 2 = 70. A mention leaves no rows, so the header's own height is used.
    if (E.Document("AUTO_LIQUIDATION") != QLatin1String("T") && lignes > 0)
        cadre->Height = Bas(*E.C<TQRPrintable>(Ligne(lignes).Forme.constData())) - cadre->Top + 2;
    else
        cadre->Height = entete->Height + 1;
}

// Surrounds the bank details by one unit on each side, from the anchor's top to the bottom of
// QRPDFBanque. QRPDFEnteteBanque serves as anchor when QRPDFRIB is absent; if a needed part is
// missing, the frame stays as it is.
void PlacerCadreRIB(TEditionVente& E)
{
    auto* cadre = E.C<TQRPrintable>("QRShapeRIB");
    const TQRPrintable* ancre = E.C<TQRPrintable>("QRPDFRIB");
    if (ancre == nullptr)
        ancre = E.C<TQRPrintable>("QRPDFEnteteBanque");
    const TQRPrintable* banque = E.C<TQRPrintable>("QRPDFBanque");
    if (cadre == nullptr || ancre == nullptr || banque == nullptr)
        return;
    cadre->Left = ancre->Left - 1;
    cadre->Width = ancre->Width + 2;
    cadre->Top = ancre->Top - 1;
    cadre->Height = Bas(*banque) - cadre->Top + 1;
}

} // namespace

// Creates every part the fill may need, table and mentions alike, since the later steps only move,
// fill or remove them. Members without VAT get nothing.
void ConstruireBlocTVA(TEditionVente& E)
{
    if (!E.Membre.AvecTVA())
        return;
    TQRBand& recap = *E.QrRecap;
    Ajouter<TQRShape>(recap, entete);
    Ajouter<TQRLabel>(recap, legendes);
    // The printing screens fill the breakdown before they build the layout.
    const int lignes = std::max(LignesDessinees, int(TabTVA.size()));
    const TGabaritTVA& g = Gabarit(E);
    for (int n = 1; n <= lignes; ++n) {
        const TLigneTVA l = Ligne(n);
        // The step is 19 for boxes 20 high, so neighbours overlap by one unit: 116, 135, 154 for a
        // sale. The fill spaces them out again.
        const int haut = g.HautLignes + (n - 1) * 19;
        const TDessin forme[] = {{l.Forme.constData(), g.Gauche, haut, 310, 20}};
        const TDessin textes[] = {{l.Taux.constData(), 13, haut + 1, 78, 15, 9, Normal, taRightJustify},
            {l.Base.constData(), 97, haut + 1, 99, 15, 9, Normal, taRightJustify},
            {l.Montant.constData(), 202, haut + 1, n == LignesDessinees ? 109 : 110, 15, 9, Normal, taRightJustify}};
        Ajouter<TQRShape>(recap, forme);
        Ajouter<TQRLabel>(recap, textes);
        E.C<TQRShape>(l.Forme.constData())->Pen = QPen(Qt::NoPen);
    }
    E.C<TQRShape>("QrPdfTVA")->Pen = QPen(Qt::NoPen);
    // These texts have a fixed width of 298 and must wrap inside it.
    for (const char* nom : {"LblMentionAutoLiq", "LblMentionHorsUE", "LblMentionUE"})
        E.C<TQRLabel>(nom)->WordWrap = true;
    Ajouter<TQRShape>(recap, cadre);
    // Applied last, because the deltas refer by name to components that must already exist.
    if (E.Membre.Genre == TGenreEdition::Avoir)
        AppliquerDeltas(E, deltasAvoir);
    else if (E.Membre.Genre == TGenreEdition::Regroupe)
        AppliquerDeltas(E, deltasRegroupe);
}

void RemplirBlocTVA(TEditionVente& E)
{
    // Any other document type leaves the block untouched here.
    const bool kindConnu = TypeDFCourant == QLatin1String("FA") || TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC");
    if (kindConnu)
        ChoisirBlocTVA(E);
}

// Decides between the table and a mention. The reverse charge is tested first and wins whatever
// the customer's country or the VAT amounts.
void ChoisirBlocTVA(TEditionVente& E)
{
    if (!E.Membre.AvecTVA())
        return;
    const int top = E.TopBlocTVA;
    // Only a document that says so is a reverse charge, as in its totals.
    if (E.Document("AUTO_LIQUIDATION") == QLatin1String("T")) {
        AfficherMention(E, top, {"LblAutoLiquidation", "LblMentionAutoLiq"});
        return;
    }
    // Both are meaningful only when Pays succeeds; the test below stops at its failure before
    // reading codeIso. An unknown country therefore gets the ordinary table.
    QString codeIso;
    bool unionEuropeenne = false;
    // A foreign business customer gets the mention of the exemption only when no VAT is charged.
    if (!Pays(E.Document("CLI_PAYS"), codeIso, unionEuropeenne) || E.Document("COD_CIV") == QLatin1String("PP") || TVAFacturee()
        || codeIso == QLatin1String("FR"))
        RemplirTableauTVA(E, top);
    else if (!unionEuropeenne)
        AfficherMention(E, top, {"LblMentionHorsUE"});
    else
        AfficherMention(E, top, {"LblMentionUE"});
}

// Rows are stacked downwards, so the highest number is the lowest box. With a mention no row
// remains and the header box gives the bottom.
int BasBlocTVA(const TEditionVente& E)
{
    for (int n = NombreLignes(E); n >= 1; --n)
        if (const TQRPrintable* ligne = E.C<TQRPrintable>(Ligne(n).Forme.constData()))
            return Bas(*ligne);
    const TQRPrintable* entete = E.C<TQRPrintable>("QrPdfTVA");
    return entete != nullptr ? Bas(*entete) : 0;
}

// The band only ever grows here: a last row ending at 160 requires at least 163, and a taller band
// keeps its height. Members without VAT return before that step.
void EncadrerBlocTVA(TEditionVente& E)
{
    if (!E.Membre.AvecTVA()) {
        if (ParamMEP->WMEPVirement())
            PlacerCadreRIB(E);
        else
            E.Supprimer("QRShapeRIB");
        return;
    }
    if (ParamMEP->WMEPTVA() && E.Document("DF_DEBOURS") != QLatin1String("T"))
        PlacerCadreTVA(E);
    else
        E.Supprimer("QrShapeTVA");
    // Rows beyond the third go down the band: it grows to hold them.
    E.QrRecap->Height = std::max(E.QrRecap->Height, BasBlocTVA(E) + 3);
}
