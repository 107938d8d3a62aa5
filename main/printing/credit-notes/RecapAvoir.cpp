/*
 * Builds, fills and frames the recap band of an ordinary credit note. ConstruireRecapAvoir creates
 * the shapes and labels from the design tables. PreparerRecap or PreparerRecapTVA then prints the
 * amounts from one cursor, adds the refund and what is left, and sets the band's height.
 * EncadrerRecapAvoir comes last and draws or removes the frames. Components are looked up by name
 * at each stage, so the names in the tables and in the row constants must match.
 */
#include "RecapAvoir.h"

#include "BlocTVA.h"
#include "DataSet.h"
#include "ComposantsEdition.h"
#include "EditionAvoir.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "LignesRecap.h"
#include "Placement.h"
#include "UClassesParam.h"

#include <algorithm>

namespace {

const QString F1 = QStringLiteral("### ### ##0.00 €");
// The texts of the rows print dark grey on the row's colour.
const QColor GrisFonce(128, 128, 128);
constexpr int HauteurDuplicata = 220;

// A row names its shape, its caption and its amount, in that order. In the two payment rows below,
// the Lbl name is the value and not the caption.
constexpr TLigneRecap LigneRembourse{"QrPdfReglement", "LblReglement", "MntRemb"};
constexpr TLigneRecap LigneDate{"QrPdfDatePaiement", "DatePaiement", "LblDatePaiement"};
constexpr TLigneRecap LigneMode{"QrPdfModePaiement", "Modepaiement", "LblModPaiement"};
// The VAT rows are listed too, so code that walks this table must check that a component exists
// before using it.
constexpr TLigneRecap lignes[]
    = {LigneDate, LigneMode, LigneBrut, LigneFraisDossier, LigneFraisPort, LigneRemise, LigneNetHT, LigneTVA, LigneTTC, LigneRembourse, LigneNet};

// The design of the members without VAT. The frames come first: the rows print over them.
const TDessin cadres[] = {{"QrShapeMdP", 8, 6, 314, 65}, {"QrShapeRecap", 455, 0, 279, 244}};
// The rows without VAT are 25 high and start every 26, which leaves one unit between them: 33, 59,
// 85, 111.
const TDessin formes[] = {{"PdfShapeModalites", 9, 1, 311, 31}, {"QrPdfDatePaiement", 9, 33, 311, 25}, {"QrPdfModePaiement", 9, 59, 311, 25},
    {"QrPdfTotalBrut", 457, 33, 276, 25}, {"QrPdfFraisDoss", 457, 59, 275, 25}, {"QrPdfFraisPort", 457, 85, 275, 25},
    {"QrPdfRemise", 457, 111, 275, 25}, {"QrPdfMontantBrut", 457, 160, 275, 25}, {"QrPdfReglement", 457, 186, 275, 25},
    {"QrPdflblMntTotal", 457, 212, 276, 31}};
const TDessin titreImpression[] = {{"QrPdfShape8", 457, 1, 276, 31}};
const TDessin titre[] = {{"QRPDFShape8", 457, 1, 276, 31}};
const TDessin textes[] = {
    {"LblModalite", 12, 8, 300, 20, 11, Gras, taCenter, "Modalités et conditions de règlement"},
    {"DatePaiement", 11, 36, 153, 19, 10, Normal, taLeftJustify, "Date de remboursement"},
    {"LblDatePaiement", 174, 36, 139, 19, 10},
    {"Modepaiement", 11, 62, 153, 19, 10, Normal, taLeftJustify, "Mode de paiement"},
    {"LblModPaiement", 174, 62, 139, 19, 10},
    {"LblRecap", 463, 8, 265, 20, 11, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 463, 36, 39, 20, 11, Gras, taLeftJustify, "Total"},
    {"MontantTTC", 620, 36, 108, 20, 11, Gras, taRightJustify},
    {"LblFraisDoss", 463, 62, 92, 19, 10, Normal, taLeftJustify, "Frais de dossier"},
    {"FraisDossier", 620, 62, 108, 19, 10, Normal, taRightJustify},
    {"LblFraisPort", 463, 88, 74, 19, 10, Normal, taLeftJustify, "Frais de port"},
    {"FraisPort", 620, 88, 108, 19, 10, Normal, taRightJustify},
    // Its caption takes the rate of a discount in percent: it fits its text.
    {"LblRemise", 463, 114, Ajuste, 19, 10, Normal, taLeftJustify, "Remise"},
    {"Remise", 620, 114, 108, 19, 10, Normal, taRightJustify},
    {"LblTotalBrut", 463, 163, 106, 20, 11, Gras, taLeftJustify, "Montant Avoir"},
    {"MontantBrut", 620, 163, 108, 20, 11, Gras, taRightJustify},
    {"LblReglement", 463, 189, 113, 19, 10, Normal, taLeftJustify, "Montant remboursé"},
    {"MntRemb", 620, 189, 108, 19, 10, Normal, taRightJustify},
    {"LblNetAPayer", 463, 217, 141, 20, 11, Gras, taLeftJustify, "A rembourser"},
    {"NetAPayer", 620, 217, 108, 20, 11, Gras, taRightJustify},
    {"QrMentionRemise", 459, 244, 273, 14, 7, Italique, taCenter},
};

// The VAT members: rows of 20 from 25 down, the VAT rows between the discount and the TTC total.
const TDessin formesTVA[] = {{"QrPdfMntHT", 455, 105, 276, 20}, {"QrPdfMntTVA", 455, 125, 276, 20}};
const TDessin textesTVA[] = {
    {"LblMntHT", 458, 108, 150, 15, 9, Normal, taLeftJustify, "Total HT remisé"},
    {"MntHT", 619, 108, 108, 15, 9, Normal, taRightJustify},
    {"LblTotTVA", 458, 128, 150, 15, 9, Normal, taLeftJustify, "Total TVA"},
    {"MntTVA", 619, 128, 108, 15, 9, Normal, taRightJustify},
};
struct TLegende {
    const char* Nom;
    const char* Texte;
};
// These replace captions already set by textes, since the same labels serve with and without VAT:
// "Montant Avoir" becomes "Total TTC".
const TLegende legendesTVA[]
    = {{"LblMontantTTC", "Total HT"}, {"LblFraisDoss", "Frais de dossier HT"}, {"LblFraisPort", "Frais de port HT"}, {"LblTotalBrut", "Total TTC"}};
// Left edges of the shape, caption and amount for the members whose bit is in Variantes. The PDF
// member sits 4 further right: 459, 462 and 623 against 455, 458 and 619.
struct TGabaritTVA {
    unsigned Variantes;
    int Forme, Legende, Montant;
};
const TGabaritTVA gabaritsTVA[] = {{vImpressionTVA | vImpPdfTVA, 455, 458, 619}, {vPdfTVA, 459, 462, 623}};
// The title starts at 1 and is 23 high, so it ends at 24 and the first row starts just below it.
constexpr int HautTotalTVA = 25;
// The recap frame ends at 218 and the mention starts at 219, both below the net box, whose design
// bottom is 216.
const TPlacement titreTVA[]
    = {{"QRPDFShape8", 455, 1, 276, 23}, {"LblRecap", 458, 3, 270, 18}, {"QrMentionRemise", 457, 219, 276, 12}, {"QrShapeRecap", 453, 0, 279, 218}};
const TPolice policesTVA[]
    = {{"LblRecap", 10}, {"LblMontantTTC", 9}, {"MontantTTC", 9}, {"LblFraisDoss", 9}, {"FraisDossier", 9}, {"LblFraisPort", 9}, {"FraisPort", 9},
        {"LblRemise", 9}, {"Remise", 9}, {"LblTotalBrut", 9}, {"MontantBrut", 9}, {"LblReglement", 9}, {"MntRemb", 9}};
// The PDF member with VAT has payment-terms rows of 20.
const TPlacement modalitesPdfTVA[] = {{"QrPdfDatePaiement", 9, 33, 311, 20}, {"DatePaiement", 11, 35, 153, 16}, {"LblDatePaiement", 174, 35, 139, 16},
    {"QrPdfModePaiement", 9, 53, 311, 20}, {"Modepaiement", 11, 55, 153, 16}, {"LblModPaiement", 174, 55, 139, 16}};
// Both entries apply to the PDF member with VAT, the second one to it alone.
const TDelta deltasTVA[] = {{vImpressionTVA | vImpPdfTVA | vPdfTVA, titreTVA, policesTVA}, {vPdfTVA, modalitesPdfTVA}};

// The print member without VAT and its PDF variant name the recap title differently.
const char* TitreRecap(const TEditionVente& E)
{
    // This must agree with the title table picked in ConstruireRecapAvoir, because the pen and the
    // frame are set on the shape found under this name.
    return E.Membre.Variante & (vImpression | vImpPdf) ? "QrPdfShape8" : "QRPDFShape8";
}

// Stacks the nine rows in steps of 20 from 25, whatever the design tables gave. The fifth lands at
// 25 + 4 × 20 = 105; the ninth lands at 185 and, being 31 high, ends at 216. A row with a missing
// component still uses up its step.
void PlacerLignesTVA(TEditionVente& E)
{
    for (const TGabaritTVA& g : gabaritsTVA) {
        if ((g.Variantes & E.Membre.Variante) == 0)
            continue;
        int haut = HautTotalTVA;
        for (const TLigneRecap& l :
            {LigneBrut, LigneFraisDossier, LigneFraisPort, LigneRemise, LigneNetHT, LigneTVA, LigneTTC, LigneRembourse, LigneNet}) {
            const bool net = qstrcmp(l.Forme, LigneNet.Forme) == 0;
            if (auto* forme = E.C<TQRPrintable>(l.Forme))
                forme->SetBounds(g.Forme, haut, 276, net ? 31 : 20);
            const int hautTextes = haut + (net ? 6 : 3);
            const int hauteurTextes = net ? 19 : 15;
            // An auto-sized caption keeps its own width; the others are set to 150.
            if (auto* legende = E.C<TQRLabel>(l.Legende))
                legende->SetBounds(g.Legende, hautTextes, legende->AutoSize() ? legende->Width : 150, hauteurTextes);
            if (auto* montant = E.C<TQRPrintable>(l.Montant))
                montant->SetBounds(g.Montant, hautTextes, 108, hauteurTextes);
            haut += 20;
        }
    }
}

void Colorer(TEditionVente& E, const TLigneRecap& L, const QColor& Fond, const QColor& Texte)
{
    for (const char* nom : {L.Forme, L.Legende, L.Montant})
        ::Colorer(E, nom, Fond, Texte);
}

// The refund date and the total are grey, the payment mode white; in black and white every row is
// white and the grey rows' texts turn black.
void ColorerLignesFixes(TEditionVente& E)
{
    const QColor teinte = E.NoirEtBlanc ? QColor(Qt::white) : TeinteRecap;
    const QColor texte = E.NoirEtBlanc ? QColor(Qt::black) : GrisFonce;
    Colorer(E, LigneDate, teinte, texte);
    Colorer(E, LigneBrut, teinte, texte);
    ColorerLigne(E, LigneMode, Qt::white);
}

void EcrireModalites(TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    Legende(E, "LblModalite", l.LibelleModalites);
    Legende(E, "DatePaiement", l.LibelleDateRemboursement);
    // The date and the mode stay blank unless DF_REGLEE is "T". A settled document with an invalid
    // date shows its payment mode alone.
    const bool reglee = E.Document("DF_REGLEE") == QLatin1String("T");
    const QDate date = E.TblFactures.FieldByName(QStringLiteral("DF_DATE_REGLEE")).AsDateTime().date();
    Legende(E, "LblDatePaiement", reglee && date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Legende(E, "LblModPaiement", reglee ? E.Document("DF_TYPE_PAIEMENT") : QString());
}

// The refunded row at the cursor, the box of what is left to refund under it: nothing is left on a
// cancelled credit note.
void ImprimerRemboursement(TEditionVente& E, TCurseurRecap& Curseur, double Credite, double Rembourse)
{
    ImprimerLigne(E, LigneRembourse, Curseur);
    Legende(E, LigneRembourse.Montant, TexteFormate(F1, Rembourse));
    PlacerNetRecap(E, Curseur);
    const bool annulee = E.Document("DF_ANNULEE") == QLatin1String("T");
    // A credit of 120 with 50 refunded leaves 70. On a cancelled credit note this box shows 0,
    // while the refunded row above still shows its 50.
    Legende(E, LigneNet.Montant, TexteFormate(F1, annulee ? 0 : Credite - Rembourse));
}

// The mention goes before the net box when both exist, as it lies below it. With neither, the
// result is 0.
int BasMentionOuNet(const TEditionVente& E)
{
    const TQRPrintable* bas = Premier(E, {"QrMentionRemise", LigneNet.Forme});
    return bas != nullptr ? Bas(*bas) : 0;
}

// With VAT the band holds the lowest of the net box (or its mention), the VAT block and the stamp.
int HauteurRecapTVA(TEditionVente& E)
{
    const TQRPrintable* net = E.C<TQRPrintable>(LigneNet.Forme);
    const int basNet = net != nullptr ? Bas(*net) : 0;
    // With the stamp, the band ends 3 below the lower of the stamp and the mention or net box:
    // bottoms of 230 and 216 give 233. The VAT block is not measured in this case.
    if (E.Existe("ImgShapeDuplicata"))
        return std::max(BasMentionOuNet(E), Bas(*E.C<TQRPrintable>("ImgShapeDuplicata"))) + 3;
    // The block sets the height only when it reaches below the net box: 240 against 216 gives 243.
    if (const TQRPrintable* bloc = Premier(E, {"QrPdfTVA3", "QrPdfTVA"}); bloc != nullptr && basNet < Bas(*bloc))
        return Bas(*bloc) + 3;
    return BasMentionOuNet(E) + 3;
}

// Runs twice in a preparation with VAT, from TopBlocTVA and again from EncadrerRecapAvoir, so both
// branches must bear being repeated.
void EncadrerModalitesAvoir(TEditionVente& E)
{
    if (ParamMEP->WMEPModpai())
        EncadrerModalites(E);
    else
        E.Supprimer("QrShapeMdP");
}

// Under the payment terms: under their frame in the print member, laid out first so that the pass
// that counts the pages and the one that prints them place the block alike; under their last row
// in the PDF member.
int TopBlocTVA(TEditionVente& E)
{
    EncadrerModalitesAvoir(E);
    if (E.Membre.PDF()) {
        // A payment-mode row at 53 and 20 high puts the block at 73 + 6 = 79.
        const TQRPrintable* dernier = Premier(E, {LigneMode.Forme, LigneDate.Forme});
        return dernier != nullptr ? Bas(*dernier) + 6 : 0;
    }
    // When the frame has been removed, the payment rows serve as the reference, mode before date:
    // a bottom of 84 gives 101.
    const TQRPrintable* dernier = Premier(E, {"QrShapeMdP", LigneMode.Forme, LigneDate.Forme});
    return dernier != nullptr ? Bas(*dernier) + 17 : 0;
}

} // namespace

// The components must be created before they are restyled: Legende, PlacerLignesTVA and the pens
// work on what the Ajouter calls have put in the band.
void ConstruireRecapAvoir(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    const bool tva = E.Membre.AvecTVA();
    Ajouter<TQRShape>(recap, cadres);
    Ajouter<TQRShape>(
        recap, E.Membre.Variante & (vImpression | vImpPdf) ? std::span<const TDessin>(titreImpression) : std::span<const TDessin>(titre));
    Ajouter<TQRShape>(recap, formes);
    if (tva)
        Ajouter<TQRShape>(recap, formesTVA);
    Ajouter<TQRLabel>(recap, textes);
    if (tva) {
        Ajouter<TQRLabel>(recap, textesTVA);
        for (const TLegende& l : legendesTVA)
            Legende(E, l.Nom, QString::fromUtf8(l.Texte));
        PlacerLignesTVA(E);
        AppliquerDeltas(E, deltasTVA);
    }
    for (const char* nom : {"QrShapeMdP", "QrShapeRecap"})
        E.C<TQRShape>(nom)->Pen = QPen(Qt::black, 1);
    for (const char* nom : {"PdfShapeModalites", TitreRecap(E)})
        E.C<TQRShape>(nom)->Pen = QPen(Qt::NoPen);
    for (const TLigneRecap& l : lignes) {
        if (auto* forme = E.C<TQRShape>(l.Forme))
            forme->Pen = QPen(Qt::NoPen);
        // The net row loses its outline like the others but keeps the text colour it was created
        // with.
        if (qstrcmp(l.Forme, LigneNet.Forme) == 0)
            continue;
        for (const char* nom : {l.Legende, l.Montant})
            if (auto* texte = E.C<TQRCustomLabel>(nom))
                texte->FontColor = GrisFonce;
    }
    E.C<TQRLabel>("QrMentionRemise")->WordWrap = true;
}

// The cursor goes from the amount rows to the refund row, so ImprimerMontantsRecap must run first.
// It also returns the total from which the refunds are subtracted.
void PreparerRecap(TEditionVente& E)
{
    TCurseurRecap curseur;
    const TMontantsRecap montants = ImprimerMontantsRecap(E, curseur);
    ColorerLignesFixes(E);
    ImprimerRemboursement(E, curseur, montants.TotalDocument, LireRemboursements(E).Montant);
    PlacerMentionRemise(E, montants);
    EcrireTotalBrut(E);
    EcrireModalites(E);
    // With the stamp the band takes a fixed height. Otherwise it ends 3 below the mention or net
    // box, so a bottom of 216 gives 219; this is measured last, once both are in place.
    E.QrRecap->Height = E.Existe("ImgShapeDuplicata") ? HauteurDuplicata : BasMentionOuNet(E) + 3;
}

void PreparerRecapTVA(TEditionVente& E)
{
    TCurseurRecap curseur;
    const TMontantsRecap montants = ImprimerMontantsRecap(E, curseur);
    ColorerLignesFixes(E);
    const TRemboursements rembourse = LireRemboursements(E);
    // Unlike PreparerRecap, this adds the VAT of the refunds: 100 and 20 count as 120 refunded.
    ImprimerRemboursement(E, curseur, montants.TotalDocument, rembourse.Montant + rembourse.TVA);
    PlacerMentionRemise(E, montants);
    EcrireTotalBrut(E);
    EcrireModalites(E);
    // The order matters: the block's top is set before ChoisirBlocTVA runs, and the height comes
    // after it because HauteurRecapTVA looks up the block's shapes.
    E.TopBlocTVA = TopBlocTVA(E);
    ChoisirBlocTVA(E);
    E.QrRecap->Height = HauteurRecapTVA(E);
}

// Runs after the preparation, when the rows are at their printed places. ConstruireRecapAvoir
// creates the recap frame for every member, so a layout setting that turns it off has to remove it
// here.
void EncadrerRecapAvoir(TEditionVente& E)
{
    EncadrerModalitesAvoir(E);
    if (ParamMEP->WMEPRecap())
        EncadrerRecapitulatif(E, TitreRecap(E));
    else
        E.Supprimer("QrShapeRecap");
    if (E.Membre.AvecTVA())
        EncadrerBlocTVA(E);
}
