/*
 * Lays out the totals column of a sales document and fills it at each pass. ConstruireTotaux
 * creates the components from design tables, one set for the grouped family and one for the
 * others, then shifts them for the member being built. RemplirTotaux works down the rows with one
 * cursor: a row that applies is printed at the cursor, one that does not is removed, and the net
 * to pay is placed last. The amounts found on the way (payments, deposit, credit) are deducted
 * from the document total to give that net. EncadrerTotaux deals with the frame once the rows are
 * settled.
 */
#include "Totaux.h"

#include "BlocTVA.h"
#include "ComposantsEdition.h"
#include "LignesRecap.h"
#include "CouleursEdition.h"
#include "DeclarationModule.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UPaiCom1.h"

namespace {

const QString F1 = QStringLiteral("### ### ##0.00 €");
const QString F3 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00");
// Differs from F3 only in its last section, which keeps the euro sign. It serves the payments row,
// which can print a zero amount; the credit row, on F3, prints only when its amount is not zero.
const QString F4 = QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €");

constexpr TLigneRecap LigneReglement{"QrPdfReglement", "LblReglement", "MntReglement"};
constexpr TLigneRecap LigneAcompte{"QrPdfAcompte", "LblAcompte", "Acompte"};
constexpr TLigneRecap LigneAvoir{"QrPdfAvoir", "LblAvoir", "LblMntAvoir"};
// Top to bottom order of the rows: the placing loops give each entry the next step down. LigneNet
// is left out because PlacerNetRecap positions it after the others.
constexpr TLigneRecap lignes[]
    = {LigneBrut, LigneFraisDossier, LigneFraisPort, LigneRemise, LigneNetHT, LigneTVA, LigneTTC, LigneReglement, LigneAcompte, LigneAvoir};

// The VAT members' design: every row at its place when all of them print.
const TDessin cadre[] = {{"QrShapeRecap", 457, 0, 275, 317}};
const TDessin formes[] = {
    {"QRPDFShape8", 459, 1, 272, 23},
    {"QrPdfTotalBrut", 459, 25, 272, 20},
    {"QrPdfFraisDoss", 459, 51, 272, 20},
    {"QrPdfFraisPort", 459, 77, 272, 20},
    {"QrPdfRemise", 459, 106, 272, 20},
    {"QrPdfMontantBrut", 459, 181, 272, 20},
    {"QrPdfReglement", 459, 207, 272, 20},
    {"QrPdfAcompte", 459, 233, 272, 20},
    {"QrPdfAvoir", 459, 259, 272, 20},
    {"QrPdflblMntTotal", 459, 285, 272, 31},
};
// Kept apart so that members without VAT never create these two rows. They fill the gap between
// the discount and the total including tax.
const TDessin formesTVA[] = {{"QrPdfMntHT", 459, 129, 272, 20}, {"QrPdfMntTVA", 459, 155, 272, 20}};
const TDessin etiquettes[] = {
    {"LblRecap", 462, 3, 266, 18, 10, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 464, 28, 150, 15, 9, Normal, taLeftJustify, "Total HT"},
    {"MontantTTC", 614, 28, 112, 15, 9, Gras, taRightJustify},
    {"LblFraisDoss", 464, 54, 150, 15, 9, Normal, taLeftJustify, "Frais de dossier HT"},
    {"FraisDossier", 614, 54, 112, 15, 9, Gras, taRightJustify},
    {"LblFraisPort", 464, 80, 150, 15, 9, Normal, taLeftJustify, "Frais de port HT"},
    {"FraisPort", 614, 80, 112, 15, 9, Gras, taRightJustify},
    {"LblRemise", 464, 106, 150, 15, 9, Normal, taLeftJustify, "Remise"},
    {"Remise", 614, 106, 112, 15, 9, Gras, taRightJustify},
    {"LblTotalBrut", 464, 184, 150, 15, 9, Normal, taLeftJustify, "Total TTC"},
    {"MontantBrut", 614, 184, 112, 15, 9, Gras, taRightJustify},
    {"LblReglement", 464, 210, 150, 15, 9, Normal, taLeftJustify, "Règlement hors Acompte"},
    {"MntReglement", 614, 210, 112, 15, 9, Gras, taRightJustify},
    {"LblAcompte", 464, 236, 150, 15, 9, Normal, taLeftJustify},
    {"Acompte", 614, 236, 112, 15, 9, Gras, taRightJustify},
    {"LblAvoir", 464, 262, 150, 15, 9, Normal, taLeftJustify, "Avoir"},
    {"LblMntAvoir", 614, 262, 112, 15, 9, Gras, taRightJustify},
    {"LblNetAPayer", 464, 291, 140, 19, 11, Gras, taLeftJustify, "Net à payer"},
    {"NetAPayer", 604, 291, 122, 19, 11, Gras, taRightJustify},
    {"QrMentionRemise", 456, 319, 276, 12, 7, Normal, taCenter},
};
const TDessin etiquettesTVA[] = {
    {"LblMntHT", 464, 132, 150, 15, 9, Normal, taLeftJustify, "Total HT remisé"},
    {"MntHT", 614, 132, 112, 15, 9, Gras, taRightJustify},
    {"LblTotTVA", 464, 158, 150, 15, 9, Normal, taLeftJustify, "Total TVA"},
    {"MntTVA", 614, 158, 112, 15, 9, Gras, taRightJustify},
};

// The members without VAT have taller rows, from lower down, and captions without "HT".
struct TGabaritLignes {
    // Bit mask of the members the entry applies to. The VAT members match no entry and keep the
    // design positions.
    unsigned Variantes;
    // Left, width and height of each row's shape, then the top of the first row.
    int Gauche, Largeur, Hauteur, HautBrut;
};
const TGabaritLignes gabarits[] = {{vImpression | vImpPdf, 459, 274, 25, 33}, {vPdf, 458, 270, 25, 33}};
// The title bar runs from 2 to 33, where the first row starts.
const TPlacement titreImpression[] = {{"QRPDFShape8", 459, 2, 274, 31}, {"LblRecap", 462, 8, 268, 20}, {"QrMentionRemise", 459, 319, 276, 12}};
const TPlacement titrePdf[] = {{"QRPDFShape8", 458, 1, 270, 31}, {"LblRecap", 461, 7, 264, 20}, {"QrMentionRemise", 459, 319, 272, 12}};
const TDelta deltas[] = {{vImpression | vImpPdf, titreImpression}, {vPdf, titrePdf}};

struct TLegende {
    const char* Nom;
    const char* Texte;
};
// Used by both families: written over the design captions when the member has no VAT.
const TLegende legendesSansTVA[]
    = {{"LblMontantTTC", "Total"}, {"LblFraisDoss", "Frais de dossier"}, {"LblFraisPort", "Frais de port"}, {"LblTotalBrut", "Total net de taxes"}};

// The grouped family's design, its VAT print member: labels 155 wide, amounts 108 wide at 623,
// only the gross total and the TTC total in bold.
const TDessin cadreRegroupe[] = {{"QrShapeRecap", 356, 19, 0, 0}};
// Rows are 20 apart here; the gap from 105 to 145 is for the two VAT rows, which have their own
// table.
const TDessin formesRegroupe[] = {
    {"QRPDFShape8", 459, 1, 276, 23},
    {"QrPdfTotalBrut", 459, 25, 276, 20},
    {"QrPdfFraisDoss", 459, 45, 275, 20},
    {"QrPdfFraisPort", 459, 65, 275, 20},
    {"QrPdfRemise", 459, 85, 275, 20},
    {"QrPdfMontantBrut", 459, 145, 275, 20},
    {"QrPdfReglement", 459, 165, 275, 20},
    {"QrPdfAcompte", 459, 185, 275, 20},
    {"QrPdfAvoir", 459, 205, 275, 20},
    {"QrPdflblMntTotal", 459, 225, 276, 31},
};
const TDessin formesTVARegroupe[] = {{"QrPdfMntHT", 459, 105, 275, 20}, {"QrPdfMntTVA", 459, 125, 275, 20}};
const TDessin etiquettesRegroupe[] = {
    {"LblRecap", 462, 3, 267, 18, 10, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 462, 25, 155, 18, 9, Gras, taLeftJustify, "Total HT"},
    {"MontantTTC", 623, 25, 108, 17, 9, Gras, taRightJustify},
    {"LblFraisDoss", 462, 46, 155, 17, 9, Normal, taLeftJustify, "Frais de dossier HT"},
    {"FraisDossier", 623, 46, 108, 17, 9, Normal, taRightJustify},
    {"LblFraisPort", 462, 67, 155, 17, 9, Normal, taLeftJustify, "Frais de port HT"},
    {"FraisPort", 623, 67, 108, 17, 9, Normal, taRightJustify},
    {"LblRemise", 462, 86, 155, 18, 9, Normal, taLeftJustify, "Remise"},
    {"Remise", 623, 86, 108, 18, 9, Normal, taRightJustify},
    {"LblTotalBrut", 462, 146, 155, 18, 9, Gras, taLeftJustify, "Total TTC"},
    {"MontantBrut", 623, 146, 108, 18, 9, Gras, taRightJustify},
    {"LblReglement", 462, 166, 155, 18, 9, Normal, taLeftJustify, "Règlement hors Acompte"},
    {"MntReglement", 623, 166, 108, 18, 9, Normal, taRightJustify},
    {"LblAcompte", 462, 186, 155, 18, 9, Normal, taLeftJustify, "Acompte"},
    {"Acompte", 623, 186, 108, 18, 9, Normal, taRightJustify},
    {"LblAvoir", 462, 206, 155, 18, 9, Normal, taLeftJustify, "Avoir"},
    {"LblMntAvoir", 623, 206, 108, 18, 9, Normal, taRightJustify},
    {"LblNetAPayer", 465, 231, 155, 19, 11, Gras, taLeftJustify, "Net à payer"},
    {"NetAPayer", 623, 231, 108, 19, 11, Gras, taRightJustify},
    {"QrMentionRemise", 456, 262, 276, 12, 7, Italique, taCenter},
};
const TDessin etiquettesTVARegroupe[] = {
    {"LblMntHT", 462, 106, 155, 18, 9, Normal, taLeftJustify, "Total HT Remisé"},
    {"MntHT", 623, 106, 108, 18, 9, Normal, taRightJustify},
    {"LblTotTVA", 462, 126, 155, 18, 9, Normal, taLeftJustify, "Total TVA"},
    {"MntTVA", 623, 126, 108, 18, 9, Normal, taRightJustify},
};

// Where the other grouped members put the column: the VAT PDF one 16 further right, those without
// VAT further right again, on 31-high title bars, their rows from 33 down (0: the design tops stay).
struct TColonneRecap {
    unsigned Variantes;
    // Left edges of the shapes, captions, amounts, net caption and discount mention, then the
    // height of the title bar and the top of the first row. For the VAT PDF member each left edge
    // is the design's plus 16: 459 gives 475, 462 gives 478, 623 gives 639.
    int Forme, Legende, Montant, Net, Mention, HautTitre, HautBrut;
};
// A member absent from this table keeps the grouped design as it stands.
const TColonneRecap colonnesRegroupe[] = {
    {vPdfTVA, 475, 478, 639, 481, 472, 23, 0},
    {vImpression | vImpPdf, 479, 485, 643, 485, 481, 31, 33},
    {vPdf, 479, 483, 643, 483, 481, 31, 33},
};
// Without VAT the totals are 11 points, the other rows 10.
const TPolice policesSansTVA[] = {{"LblRecap", 11}, {"LblMontantTTC", 11}, {"MontantTTC", 11}, {"LblTotalBrut", 11}, {"MontantBrut", 11},
    {"LblFraisDoss", 10}, {"FraisDossier", 10}, {"LblFraisPort", 10}, {"FraisPort", 10}, {"LblRemise", 10}, {"Remise", 10}, {"LblReglement", 10},
    {"MntReglement", 10}, {"LblAcompte", 10}, {"Acompte", 10}, {"LblAvoir", 10}, {"LblMntAvoir", 10}};
// No placement, only fonts: the positions come from colonnesRegroupe.
const TDelta deltasRegroupe[] = {{vImpression | vPdf | vImpPdf, {}, policesSansTVA}};

// Moves the whole grouped column to the left edges of one entry and, when that entry gives a first
// top, spaces the rows again from there. Components the member does not have are skipped.
void PlacerColonneRegroupee(TEditionVente& E, const TColonneRecap& C)
{
    const auto gauche = [&](const char* Nom, int Left) {
        if (auto* c = E.C<TQRPrintable>(Nom))
            c->Left = Left;
    };
    int haut = C.HautBrut;
    for (const TLigneRecap& l : lignes) {
        gauche(l.Forme, C.Forme);
        gauche(l.Legende, C.Legende);
        gauche(l.Montant, C.Montant);
        // With VAT the captions keep their fixed design width; without VAT they fit their text,
        // which is set in a larger font.
        if (auto* etiquette = E.C<TQRCustomLabel>(l.Legende))
            etiquette->SetAutoSize(!E.Membre.AvecTVA());
        if (haut > 0)
            DeplacerLigne(E, l, haut, haut + 3);
        // Advances for each entry, whether or not its components were found, so a row's top
        // depends only on its rank in lignes.
        haut += PasRecap;
    }
    gauche(LigneNet.Forme, C.Forme);
    gauche(LigneNet.Legende, C.Net);
    gauche(LigneNet.Montant, C.Montant);
    gauche("QrMentionRemise", C.Mention);
    gauche("QRPDFShape8", C.Forme);
    gauche("LblRecap", C.Legende);
    auto* barre = E.C<TQRPrintable>("QRPDFShape8");
    auto* titre = E.C<TQRPrintable>("LblRecap");
    barre->Height = C.HautTitre;
    // Centres the title in the bar. With the design height of 18, a bar of 31 gives 1 + 13 / 2 = 7
    // in integer division, and one of 23 gives 1 + 2 = 3, the design top.
    titre->Top = barre->Top + (C.HautTitre - titre->Height) / 2;
}

// Captions are replaced once the labels exist, the column is then moved, and the font changes come
// last. The shapes and labels of the VAT rows are added only for members with VAT.
void ConstruireTotauxRegroupes(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    const bool tva = E.Membre.AvecTVA();
    Ajouter<TQRShape>(recap, cadreRegroupe);
    Ajouter<TQRShape>(recap, formesRegroupe);
    if (tva)
        Ajouter<TQRShape>(recap, formesTVARegroupe);
    Ajouter<TQRLabel>(recap, etiquettesRegroupe);
    if (tva)
        Ajouter<TQRLabel>(recap, etiquettesTVARegroupe);
    else
        for (const TLegende& l : legendesSansTVA)
            Legende(E, l.Nom, QString::fromUtf8(l.Texte));
    for (const TColonneRecap& c : colonnesRegroupe)
        if ((c.Variantes & E.Membre.Variante) != 0)
            PlacerColonneRegroupee(E, c);
    AppliquerDeltas(E, deltasRegroupe);
    if (E.Membre.Variante == vPdfTVA)
        Legende(E, LigneFraisDossier.Legende, QStringLiteral(" Frais de dossier HT"));
}

// Only "T" counts as true: an empty flag reads as false, just like "F". Code that must tell these
// two apart compares with "F" itself.
bool Vrai(const TEditionVente& E, const char* Champ)
{
    return E.Document(Champ) == QLatin1String("T");
}

// Prints the deposit row and picks its caption. On an invoice the deposit is called paid if money
// was received or the invoice is settled, otherwise requested; on a quote or an order it is always
// requested.
void AfficherAcompte(TEditionVente& E, TCurseurRecap& Curseur, double Montant_, bool Verse)
{
    ImprimerLigne(E, LigneAcompte, Curseur);
    const TLibellesEdition& l = E.Libelles;
    if (TypeDFCourant == QLatin1String("FA")) {
        Legende(E, LigneAcompte.Legende, Verse || Vrai(E, "DF_REGLEE") ? l.LibelleAcompteVerse : l.LibelleAcompteDemande);
        Legende(E, LigneAcompte.Montant, MontantRecap(E, F1, Montant_));
    } else if (TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC")) {
        Legende(E, LigneAcompte.Legende, l.LibelleAcompteDemande);
        Legende(E, LigneAcompte.Montant, MontantRecap(E, F1, Montant_));
    }
}

// Calls the given amount service and adds its two results, net and VAT, so that payments and
// credits can be set against a total including tax. Both start at zero in case the service leaves
// them alone.
double Somme(void (TMdBaseFactDev::*Service)(const QString&, double&, double&), const QString& Numero)
{
    double montant = 0, tva = 0;
    (MdBaseFactDev->*Service)(Numero, montant, tva);
    return montant + tva;
}

// Creates the column for the members outside the grouped family. Those with VAT stay on the
// design; for the others the captions are replaced and the rows are laid out again from gabarits.
void ConstruireTotauxVentes(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    Ajouter<TQRShape>(recap, cadre);
    Ajouter<TQRShape>(recap, formes);
    if (E.Membre.AvecTVA())
        Ajouter<TQRShape>(recap, formesTVA);
    Ajouter<TQRLabel>(recap, etiquettes);
    if (E.Membre.AvecTVA()) {
        Ajouter<TQRLabel>(recap, etiquettesTVA);
    } else {
        for (const TLegende& l : legendesSansTVA)
            Legende(E, l.Nom, QString::fromUtf8(l.Texte));
        if (E.Membre.Impression())
            Legende(E, LigneNet.Legende, QStringLiteral("Total Net de Taxes"));
    }
    for (const TGabaritLignes& g : gabarits) {
        if ((g.Variantes & E.Membre.Variante) == 0)
            continue;
        int haut = g.HautBrut;
        for (const TLigneRecap& l : lignes) {
            if (auto* forme = E.C<TQRPrintable>(l.Forme))
                forme->SetBounds(g.Gauche, haut, g.Largeur, g.Hauteur);
            for (const char* nom : {l.Legende, l.Montant})
                if (auto* etiquette = E.C<TQRPrintable>(nom)) {
                    // The text sits 3 inside its shape at top and bottom: a first row from 33 to
                    // 58 holds text from 36 to 55.
                    etiquette->Top = haut + 3;
                    etiquette->Height = g.Hauteur - 6;
                }
            haut += PasRecap;
        }
    }
    // The title bar and the mention are not in lignes, so the loop above leaves them to these
    // placements.
    AppliquerDeltas(E, deltas);
}

} // namespace

// Builds the column for the member's family, then sets the pens and the wrapping common to both.
// Both families must therefore create the frame, the title bar, the net row and the mention, which
// are used below without a null test.
void ConstruireTotaux(TEditionVente& E)
{
    if (E.Membre.Genre == TGenreEdition::Regroupe)
        ConstruireTotauxRegroupes(E);
    else
        ConstruireTotauxVentes(E);
    auto* cadreRecap = E.C<TQRShape>("QrShapeRecap");
    cadreRecap->Pen = QPen(Qt::black, 1, Qt::SolidLine);
    // Rows have no outline. The test is needed because the VAT rows do not exist in every member.
    for (const TLigneRecap& l : lignes)
        if (auto* forme = E.C<TQRShape>(l.Forme))
            forme->Pen = QPen(Qt::NoPen);
    for (const char* nom : {"QRPDFShape8", LigneNet.Forme})
        E.C<TQRShape>(nom)->Pen = QPen(Qt::NoPen);
    E.C<TQRLabel>("QrMentionRemise")->WordWrap = true;
}

// Fills the rows from the top down and works out the net to pay. The order of the blocks is the
// order of the rows on paper, since each printed row takes its place from the same cursor.
void RemplirTotaux(TEditionVente& E)
{
    TMdBaseFactDev& md = *MdBaseFactDev;
    const bool tva = E.Membre.AvecTVA();
    const QString numero = E.Document("DF_NUM");
    const QString type = E.Document("DF_TYPE");
    const bool facture = TypeDFCourant == QLatin1String("FA");
    const bool devisOuCommande = TypeDFCourant == QLatin1String("DV") || TypeDFCourant == QLatin1String("BC");

    // Shared by all the rows below. RetirerLigne is not given the cursor, so a removed row leaves
    // no gap.
    TCurseurRecap curseur;
    const TMontantsRecap montants = ImprimerMontantsRecap(E, curseur);

    // Payments received on the invoice itself, deposits aside.
    const double regle = facture ? Somme(&TMdBaseFactDev::MontantRegleHorsAcompte, numero) : 0;
    if (facture) {
        // With the setting on, the row prints even at zero. With it off, only members without VAT
        // show it, and only when something was paid.
        if (ParamEdt->WImpRglthorsacpt() || (!tva && regle != 0)) {
            ImprimerLigne(E, LigneReglement, curseur);
            Legende(E, LigneReglement.Montant, MontantRecap(E, F4, regle));
        } else {
            RetirerLigne(E, LigneReglement);
        }
    } else if (devisOuCommande) {
        RetirerLigne(E, LigneReglement);
    }

    double acompte = 0;
    // Kept apart from acompte: that one is what the row shows, this one is what the net deducts.
    // On a total of 1200 with a requested deposit of 300, the row shows 300 and the net stays
    // 1200; once the 300 are received, the net is 900.
    double acompteVerse = 0;
    bool verse = false;
    if (facture) {
        TStoredProc& sp = ExecuterProcedure(md.Sp_Mnt_Acpt_Rglt_Edt, {{"DF_NUM", numero}, {"DF_TYPE", type}});
        acompteVerse = sp.ParamByName(QStringLiteral("MONTANT")).AsFloat() + sp.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat();
        verse = acompteVerse > 0;
        // The grouped layouts ask for the deposit only on an invoice marked unsettled, not on one
        // whose state was never set.
        const bool demande = E.Membre.Genre == TGenreEdition::Regroupe ? E.Document("DF_REGLEE") == QLatin1String("F") : !Vrai(E, "DF_REGLEE");
        // Money received takes precedence over the amount requested on the document. An invoice
        // with neither gives 0.
        acompte = verse ? acompteVerse : (demande ? ReelDocument(E, "DF_ACOMPTE") : 0);
    } else if (devisOuCommande) {
        acompte = ReelDocument(E, "DF_ACOMPTE");
    }
    if (ParamEdt->WImpAcompte() || acompte != 0)
        AfficherAcompte(E, curseur, acompte, verse);
    else
        RetirerLigne(E, LigneAcompte);

    double avoirClient = 0, avoirClientTVA = 0;
    md.MontantAvoirClient(E.Document("AVOIR_DEVIS"), E.Document("DF_REGLEE"), E.Document("CLI_CODE"), numero, avoirClient, avoirClientTVA);
    // Both parts include VAT. When they cancel out, the row is removed and the net is unaffected.
    const double avoir = Somme(&TMdBaseFactDev::MontantAvoirRembourse, numero) - (avoirClient + avoirClientTVA);
    if (avoir != 0) {
        ImprimerLigne(E, LigneAvoir, curseur);
        Legende(E, LigneAvoir.Montant, MontantRecap(E, F3, avoir));
    } else {
        RetirerLigne(E, LigneAvoir);
    }

    ColorerLigne(E, LigneNet, FondDocument(E));
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Legende))
        net->FontColor = TexteSurFondDocument(E);
    if (auto* net = E.C<TQRCustomLabel>(LigneNet.Montant))
        net->FontColor = TexteSurFondDocument(E);
    // Must follow the last printed or removed row, because the cursor then stands below the rows
    // that remain.
    PlacerNetRecap(E, curseur);
    PlacerMentionRemise(E, montants);
    EcrireTotalBrut(E);

    if (facture) {
        // A settled invoice owes nothing, whatever the amounts say. Otherwise the payments exclude
        // deposits, so the deposit received is deducted separately and is not counted twice.
        const double net = Vrai(E, "DF_REGLEE") ? 0 : montants.TotalDocument - regle - avoir - (verse ? acompteVerse : 0);
        Legende(E, LigneNet.Montant, MontantRecap(E, F1, net));
    } else if (devisOuCommande) {
        // A quote or an order deducts only the credit: its deposit is requested, not received.
        Legende(E, LigneNet.Montant, MontantRecap(E, F1, montants.TotalDocument - avoir));
    }
}

// Run after RemplirTotaux, once the rows have their final places. When the setting is off, the
// frame built with the column is removed; the VAT block gets its own framing in both cases.
void EncadrerTotaux(TEditionVente& E)
{
    if (ParamMEP->WMEPRecap())
        EncadrerRecapitulatif(E, "QRPDFShape8");
    else
        E.Supprimer("QrShapeRecap");
    EncadrerBlocTVA(E);
}
