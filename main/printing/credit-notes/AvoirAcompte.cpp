/*
 * Lays out and fills the credit note issued on a deposit: one detail line, a refund panel at the
 * left and a summary at the right. ConstruireAvoirAcompte creates the components once the kit's
 * VAT table is out of the way, because several of its names are used again here.
 * PreparerAvoirAcompte then writes the amounts, colours the rows, drops those that do not apply
 * and draws the frames last. Members with VAT show either the VAT rows or the reverse-charge box.
 * The amounts come from the current document row and from the refunds already made.
 */
#include "AvoirAcompte.h"

#include "BlocClient.h"
#include "BlocDocument.h"
#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionAvoir.h"
#include "EnTeteEntreprise.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "LigneAcompte.h"
#include "LignesRecap.h"
#include "MBaseFactDev.h"
#include "PiedPage.h"
#include "Placement.h"

namespace {

const QColor Blanc(Qt::white);
// The VAT row keeps its design tint.
const QColor TeinteTVA(243, 244, 244);

const TDessin colonnes[]
    = {{"LblDesignation", 8, 0, 598, 37, 10, Gras, taCenter, "Désignation"}, {"LblMontantNet", 616, 0, 113, 37, 10, Gras, taCenter, "Montant HT"}};
const TDessin designation[] = {{"EdDesignation", 7, 0, 599, 96, 10}};
const TDessin montantLigne[] = {{"Df_Mnt_Lig_TTC", 617, 0, 112, 94, 10, Normal, taRightJustify}};

// The summary of the VAT print member; the members without VAT drop the VAT rows and raise the
// last two.
const TDessin cadres[] = {{"QrShapeMdP", 6, 0, 314, 85}, {"QrShapeRecap", 457, 0, 279, 191}};
// The first three boxes form the refund panel, the last two the title and first row of the
// summary. These exist in every member; the rows below them depend on VAT.
const TDessin boites[] = {{"PdfShapeModalites", 7, 1, 311, 31}, {"QrPdfDatePaiement", 8, 33, 310, 25}, {"QrPdfModePaiement", 8, 59, 310, 25},
    {"QRPDFShape8", 459, 1, 276, 31}, {"QrPdfTotalBrut", 459, 33, 276, 25}};
const TDessin textes[] = {{"LblModalite", 12, 8, 301, 17, 10, Gras, taCenter, "Modalités"},
    {"DatePaiement", 14, 37, 170, 17, 9, Normal, taLeftJustify, "Date de remboursement"},
    {"LblDatePaiement", 188, 37, 124, 17, 9, Normal, taRightJustify}, {"Modepaiement", 14, 63, 170, 17, 9, Normal, taLeftJustify, "Mode de paiement"},
    {"LblModPaiement", 188, 63, 124, 17, 9, Normal, taRightJustify}, {"LblRecap", 464, 8, 266, 17, 10, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 464, 37, 150, 17, 9, Normal, taLeftJustify, "Total HT"}, {"MontantTTC", 616, 37, 114, 17, 9, Normal, taRightJustify}};
// The last box belongs to the reverse-charge notice under the refund panel, not to the summary.
const TDessin boitesTVA[] = {{"QrPdfTauxTVA", 459, 59, 274, 25}, {"QrPdfTotalTVA", 459, 83, 274, 25}, {"QrPdfTotalTTC", 459, 106, 275, 25},
    {"QrPdfMntRemb", 459, 132, 275, 25}, {"QrPdflblMntTotal", 459, 159, 276, 31}, {"QrPdfTVA", 7, 86, 311, 35}};
const TDessin cadreTVA[] = {{"QrShapeTVA", 6, 85, 313, 37}};
const TDessin textesTVA[]
    = {{"LblTauxTVA", 464, 63, 150, 17, 9, Normal, taLeftJustify, "Taux de TVA"}, {"MntTauxTVA", 616, 63, 114, 17, 9, Normal, taRightJustify},
        {"LblTotalTVA", 464, 87, 150, 17, 9, Normal, taLeftJustify, "Total TVA"}, {"MntTotalTVA", 616, 87, 114, 17, 9, Normal, taRightJustify},
        {"LblTotalTTC", 464, 110, 150, 17, 9, Normal, taLeftJustify, "Montant avoir"}, {"MntTotalTTC", 616, 110, 114, 17, 9, Normal, taRightJustify},
        {"LblMontantRemb", 464, 136, 150, 17, 9, Normal, taLeftJustify, "Montant Remboursé"},
        {"MntRemb", 616, 136, 114, 17, 9, Normal, taRightJustify}, {"LblNetAPayer", 464, 165, 150, 19, 10, Gras, taLeftJustify, "A Rembourser"},
        {"NetAPayer", 616, 165, 114, 19, 10, Gras, taRightJustify}, {"LblAutoLiquidation", 12, 88, 301, 14, 8, Gras, taCenter, "AUTO-LIQUIDATION"},
        {"LblMentionAutoLiq", 12, 104, 301, 15, 7, Normal, taCenter, "justifiant l'absence de collecte de la taxe par le sous-traitant"}};
// The shape names do not match what the rows show: QrPdfFraisDoss lies behind the credit note
// amount and QrPdfFraisPort behind the refunded amount. ColorerTotaux relies on this when it tints
// QrPdfFraisPort along with the refunded amount.
const TDessin boitesSansTVA[] = {{"QrPdfFraisDoss", 459, 59, 275, 25}, {"QrPdfFraisPort", 459, 85, 275, 25}, {"QrPdflblMntTotal", 459, 112, 276, 31}};
const TDessin textesSansTVA[]
    = {{"LblTotalBrut", 464, 63, 150, 17, 9, Normal, taLeftJustify, "Montant avoir"}, {"MontantBrut", 616, 63, 114, 17, 9, Normal, taRightJustify},
        {"LblMontantRemb", 464, 89, 150, 17, 9, Normal, taLeftJustify, "Montant Remboursé"}, {"MntRemb", 616, 89, 114, 17, 9, Normal, taRightJustify},
        {"LblNetAPayer", 464, 118, 150, 19, 10, Gras, taLeftJustify, "A Rembourser"}, {"NetAPayer", 616, 118, 114, 19, 10, Gras, taRightJustify}};

// The rows of the recap that prints the deposit's VAT: removed under reverse charge.
const char* const lignesTVA[]
    = {"QrPdfTauxTVA", "LblTauxTVA", "MntTauxTVA", "QrPdfTotalTVA", "LblTotalTVA", "MntTotalTVA", "QrPdfTotalTTC", "LblTotalTTC", "MntTotalTTC"};
// Removed when there is no reverse charge. The frame around them, QrShapeTVA, is removed
// separately.
const char* const autoLiquidation[] = {"QrPdfTVA", "LblAutoLiquidation", "LblMentionAutoLiq"};

// The VAT table the kit builds for every member with VAT has no place on a credit note on a
// deposit: its reverse-charge box is laid out here.
void RetirerTableTVA(TEditionVente& E)
{
    for (const char* nom : {"QrPdfTVA", "LblCodeTVA", "LblTauxTVA", "LblMntTVA", "LblAutoLiquidation", "LblMentionAutoLiq", "LblMentionHorsUE",
             "LblMentionUE", "QrShapeTVA"})
        E.Supprimer(nom);
    // The numbered rows are counted from 1 until a shape is missing, so their numbers must follow
    // one another without a gap.
    for (int n = 1; E.Existe(("QrPdfTVA" + QByteArray::number(n)).constData()); ++n)
        for (const char* racine : {"QrPdfTVA", "LblTauxTVA", "LblBaseTVA", "MntTVA"})
            E.Supprimer((racine + QByteArray::number(n)).constData());
}

const QString FormatMontant = QStringLiteral("### ##0.00 €");
const QString FormatSolde = QStringLiteral("### ### ##0.00 €");

// Reads an amount from the current row of the document table, which must already stand on the
// credit note.
double Reel(const TEditionVente& E, const char* Champ)
{
    return E.TblFactures.FieldByName(QString::fromLatin1(Champ)).AsFloat();
}

// The VAT rate of the deposit invoice the credit note cancels; 0 when it cannot be found.
double TauxAcompte(const TEditionVente& E)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    TQuery& acompte = md.QrRechAvoirAcompte;
    // The query is shared through the data module: it is closed first so that reopening it reads
    // with the new number.
    acompte.Close();
    acompte.ParamByName(QStringLiteral("DF_NUM")).SetAsString(E.Document("DF_NUM"));
    acompte.Open();
    return acompte.IsEmpty() ? 0 : md.RechTauxTVA(acompte.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString());
}

// Writes the summary amounts. What is left to refund is the credit less the refunds already made,
// both taken with VAT or both without. For a credit of 120 with refunds of 50 plus 10 of VAT, 60
// is shown as refunded and 60 as remaining.
void EcrireTotaux(TEditionVente& E)
{
    const bool tva = E.Membre.AvecTVA();
    const double credit = Reel(E, tva ? "DF_MONTANT_TTC" : "DF_MONTANT");
    Legende(E, "MontantTTC", TexteFormate(FormatMontant, Reel(E, "DF_MONTANT")));
    if (tva) {
        // The rate costs a query, so it is looked up only while its label exists; AutoLiquidation
        // removes that label under reverse charge.
        if (E.Existe("MntTauxTVA"))
            Legende(E, "MntTauxTVA", TexteFormate(QStringLiteral("##0.00 %"), TauxAcompte(E)));
        Legende(E, "MntTotalTVA", TexteFormate(FormatMontant, Reel(E, "DF_MONTANT_TVA")));
        Legende(E, "MntTotalTTC", TexteFormate(FormatMontant, credit));
    } else {
        Legende(E, "MontantBrut", TexteFormate(FormatMontant, credit));
    }
    const TRemboursements r = LireRemboursements(E);
    const double rembourse = tva ? r.Montant + r.TVA : r.Montant;
    Legende(E, "MntRemb", TexteFormate(FormatSolde, rembourse));
    // A cancelled credit note has nothing left to refund.
    const bool annule = E.Document("DF_ANNULEE") == QLatin1String("T");
    Legende(E, "NetAPayer", TexteFormate(FormatSolde, annule ? 0 : credit - rembourse));
}

// Gives a row's shape and its labels the same background and text colour, so that no label stands
// out as a patch.
void ColorerRang(TEditionVente& E, std::initializer_list<const char*> Noms, const QColor& Fond, const QColor& Texte = Qt::black)
{
    for (const char* nom : Noms)
        Colorer(E, nom, Fond, Texte);
}

void ColorerTotaux(TEditionVente& E)
{
    // In black and white the tinted rows turn white.
    const QColor gris = E.NoirEtBlanc ? Blanc : TeinteRecap;
    // The flag counts only for members with VAT; the others have no reverse-charge box.
    const bool autoLiquidation = E.Membre.AvecTVA() && E.Document("AUTO_LIQUIDATION") == QLatin1String("T");
    ColorerRang(E, {"QrPdfTotalBrut", "LblMontantTTC", "MontantTTC"}, gris);
    ColorerRang(E, {"QrPdflblMntTotal", "LblNetAPayer", "NetAPayer"}, FondDocument(E), TexteSurFondDocument(E));
    Colorer(E, "LblModalite", FondDocument(E), TexteSurFondDocument(E));
    // Names the refunded row's shape for both kinds of member: QrPdfMntRemb with VAT,
    // QrPdfFraisPort without. Under reverse charge the VAT rows are gone and the row is white, so
    // it still contrasts with the grey first row.
    ColorerRang(E, {"QrPdfMntRemb", "QrPdfFraisPort", "LblMontantRemb", "MntRemb"}, autoLiquidation ? Blanc : gris);
    ColorerRang(E, {"QrPdfDatePaiement", "DatePaiement", "LblDatePaiement"}, gris);
}

// Keeps one of two exclusive displays: the VAT rows when the document is not under reverse charge,
// the notice box when it is. Called only for members with VAT.
void AutoLiquidation(TEditionVente& E)
{
    if (E.Document("AUTO_LIQUIDATION") != QLatin1String("T")) {
        for (const char* nom : autoLiquidation)
            E.Supprimer(nom);
        E.Supprimer("QrShapeTVA");
        return;
    }
    for (const char* nom : lignesTVA)
        E.Supprimer(nom);
    // The notice goes below the lowest box left in the refund panel: the payment mode if it is
    // there, otherwise the date, otherwise the top of the band.
    const TQRPrintable* dessus = Premier(E, {"QrPdfModePaiement", "QrPdfDatePaiement"});
    PlacerAutoLiquidation(E, dessus != nullptr ? Bas(*dessus) + 17 : 0);
}

// The refund date and mode, empty until the credit note is refunded.
void Remboursement(TEditionVente& E)
{
    // Anything but "F" counts as refunded, an empty flag included.
    const bool rembourse = E.Document("DF_REGLEE") != QLatin1String("F");
    Legende(E, "LblDatePaiement",
        rembourse ? E.TblFactures.FieldByName(QStringLiteral("DF_DATE_REGLEE")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Legende(E, "LblModPaiement", rembourse ? E.Document("DF_TYPE_PAIEMENT") : QString());
}

// The duplicate stamp of the summary band, in the colour scheme of the print.
void Duplicata(TEditionVente& E)
{
    if (ImpDuplicata) {
        // Both versions of the stamp are in the band; the one for the other colour scheme is
        // removed. When no duplicate is printed, both go, along with their background.
        E.Supprimer(E.NoirEtBlanc ? "ImgDuplicata" : "ImgDuplicataNB");
        return;
    }
    for (const char* nom : {"ImgShapeDuplicata", "ImgDuplicata", "ImgDuplicataNB"})
        E.Supprimer(nom);
}

// Comes after AutoLiquidation, which has already removed this frame when there is no reverse
// charge.
void EncadrerTVA(TEditionVente& E)
{
    if (!ParamMEP->WMEPTVA()) {
        E.Supprimer("QrShapeTVA");
        return;
    }
    EncadrerAutoLiquidation(E, E.Membre.Variante == vPdfTVA ? 3 : 1);
}

// Each frame follows its own layout setting and is removed when that is off. This has to wait
// until the rows are final, since the frames surround what remains.
void Encadrer(TEditionVente& E)
{
    if (ParamMEP->WMEPModpai())
        EncadrerModalites(E);
    else
        E.Supprimer("QrShapeMdP");
    if (ParamMEP->WMEPRecap())
        EncadrerRecapitulatif(E, "QRPDFShape8");
    else
        E.Supprimer("QrShapeRecap");
    if (E.Membre.AvecTVA())
        EncadrerTVA(E);
}

} // namespace

// Creates the components of the column header, detail and summary bands, with the rows that suit
// the member. Texts, colours and removals that depend on the document are left to
// PreparerAvoirAcompte.
void ConstruireAvoirAcompte(TEditionVente& E)
{
    const bool tva = E.Membre.AvecTVA();
    Ajouter<TQRLabel>(*E.QrColumnHeader, colonnes);
    // The print member with VAT says the amount is before tax.
    if ((E.Membre.Variante & (vImpressionTVA | vImpPdfTVA)) == 0)
        Legende(E, "LblMontantNet", QStringLiteral("Montant"));

    // One detail band: the report runs on the document row.
    ConstruireLigneAcompte(E, designation, montantLigne);

    TQRBand& recap = *E.QrRecap;
    if (tva)
        RetirerTableTVA(E);
    Ajouter<TQRShape>(recap, cadres);
    Ajouter<TQRShape>(recap, boites);
    // The two tables are arrays of different lengths, so one branch is made a span explicitly to
    // give the conditional a common type.
    Ajouter<TQRShape>(recap, tva ? std::span<const TDessin>(boitesTVA) : boitesSansTVA);
    Ajouter<TQRLabel>(recap, textes);
    Ajouter<TQRLabel>(recap, tva ? std::span<const TDessin>(textesTVA) : textesSansTVA);
    if (tva)
        Ajouter<TQRShape>(recap, cadreTVA);
    else
        Legende(E, "LblMontantTTC", QStringLiteral("Total net de taxes"));
    for (const char* nom : {"QrShapeMdP", "QrShapeRecap", "QrShapeTVA"})
        if (auto* cadre = E.C<TQRShape>(nom))
            cadre->Pen = QPen(Qt::black, 1);
    // Goes through all three tables whatever the member; boxes that were not created are skipped.
    // They start white and without an outline, and the tinted rows get their colour later.
    for (const std::span<const TDessin> table :
        {std::span<const TDessin>(boites), std::span<const TDessin>(boitesTVA), std::span<const TDessin>(boitesSansTVA)})
        for (const TDessin& d : table)
            if (auto* boite = E.C<TQRShape>(d.Nom)) {
                boite->Pen = QPen(Qt::NoPen);
                boite->Brush = Blanc;
            }
    if (auto* mention = E.C<TQRLabel>("LblMentionAutoLiq"))
        mention->WordWrap = true;
    // Set once here: ColorerTotaux does not touch this row.
    ColorerRang(E, {"QrPdfTotalTVA", "LblTotalTVA", "MntTotalTVA"}, TeinteTVA);
}

// Fills the credit note for one pass. The amounts are written before AutoLiquidation removes the
// VAT rows, and Encadrer comes last because it needs the rows that remain.
void PreparerAvoirAcompte(TEditionVente& E)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    AppliquerCouleurs(E);
    // The print members read the company's registration again before the footer uses it.
    if (E.Membre.Impression()) {
        md.QrEntreprise.Close();
        md.QrEntreprise.Open();
    }
    RemplirEnTeteEntreprise(E);
    RemplirBlocClient(E);
    RemplirBlocDocument(E);
    EcrireLigneAcompte(E, QStringLiteral(" Avoir sur acompte N° ") + E.Document("DF_NUM") + QLatin1Char('-') + E.Document("DF_REF"));
    EcrireTotaux(E);
    ColorerTotaux(E);
    if (E.Membre.AvecTVA())
        AutoLiquidation(E);
    Remboursement(E);
    Duplicata(E);
    RemplirPiedPage(E);
    Encadrer(E);
}
