/*
 * Draws the summary of a deposit invoice from tables of positions, then fills, colours, moves or
 * removes its parts according to the deposit. Construction creates the components by name;
 * preparation finds them again by those names, so a name changed in a table must change in the
 * code that looks it up. Positions flow downwards: the payment terms give the anchor of the VAT or
 * bank block, and the duplicate frame, the recovery-fee line and the discount line then set the
 * height of the band. The frames come last, around what is left.
 */
#include "RecapAcompte.h"

#include "Banque.h"
#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "Formes.h"
#include "Globales.h"
#include "LigneAcompte.h"
#include "LignesRecap.h"
#include "MBaseFactDev.h"
#include "Modalites.h"
#include "PiedPage.h"
#include "Placement.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

namespace {

const QColor Blanc(Qt::white);
// The light grey of the shaded rows of the payment terms.
const QColor Gris(0xF3, 0xF3, 0xF4);

const TDessin colonnes[]
    = {{"LblDesignation", 8, 0, 598, 31, 10, Gras, taCenter, "Désignation"}, {"LblMontantNet", 616, 0, 113, 31, 10, Gras, taCenter, "Montant"}};
const TDessin designation[] = {{"EdDesignation", 7, 0, 571, 94, 10}};
const TDessin montantLigne[] = {{"Df_Mnt_Lig_TTC", 617, 0, 112, 94, 10, Normal, taRightJustify}};

// The summary of the VAT print member; the members without VAT raise the settlement and net rows
// under the total and put the bank table under the payment terms.
const TDessin cadres[] = {{"QrShapeMdP", 6, 0, 314, 112}, {"QrShapeRecap", 456, 0, 277, 194}};
// Rows are 25 high and one unit apart, so their tops go up by 26: 33, 59, 85. A row's labels sit 4
// units below the top of its box, and both have to move together.
const TDessin boites[] = {{"PdfShapeModalites", 7, 1, 311, 31}, {"QrPdfDatePaiement", 7, 33, 311, 25}, {"QrPdfModePaiement", 7, 59, 311, 25},
    {"QrPdfPenalites", 7, 85, 311, 25}, {"QRPDFShape8", 458, 1, 274, 31}, {"QrPdfTotalBrut", 458, 33, 274, 25}};
const TDessin textes[] = {{"LblModalite", 12, 8, 301, 18, 11, Gras, taCenter, "Modalités"},
    {"DatePaiement", 14, 37, 170, 17, 9, Normal, taLeftJustify, "Date d'échéance"}, {"LblDatePaiement", 188, 37, 124, 17, 9, Normal, taRightJustify},
    {"Modepaiement", 14, 63, 170, 17, 9, Normal, taLeftJustify, "Mode de paiement"}, {"LblModPaiement", 188, 63, 124, 17, 9, Normal, taRightJustify},
    {"LblNlTauxPen", 14, 89, 170, 17, 9, Normal, taLeftJustify, "Taux pénalités de retard"},
    {"NlTauxPen", 188, 89, 124, 17, 9, Normal, taRightJustify}, {"LblRecap", 463, 8, 264, 17, 10, Gras, taCenter, "Récapitulatif"},
    {"LblMontantTTC", 463, 37, 150, 17, 9, Normal, taLeftJustify, "Total HT"}, {"MontantTTC", 615, 37, 112, 17, 9, Normal, taRightJustify},
    {"LblArt2013", 7, 270, 727, 15, 7, Normal, taLeftJustify, MentionIndemnite}, {"LblEscompte", 7, 287, 727, 15, 7}};
// These rows carry on the same step under the total: 59, 85, 111, 137, then the taller net row at
// 163, which ends at 194.
const TDessin boitesTVA[] = {{"QrPdfTauxTVA", 458, 59, 274, 25}, {"QrPdfTotalTVA", 458, 85, 274, 25}, {"QrPdfTotalTTC", 458, 111, 274, 25},
    {"QrPdfReglement", 458, 137, 274, 25}, {"QrPdflblMntTotal", 458, 163, 274, 31}, {"QrPdfTVA", 7, 116, 311, 35}};
const TDessin cadreTVA[] = {{"QrShapeTVA", 6, 115, 314, 37}};
const TDessin textesTVA[] = {{"LblTauxTVA", 463, 63, 150, 17, 9, Normal, taLeftJustify, "Taux de TVA"},
    {"MntTauxTVA", 615, 63, 112, 17, 9, Normal, taRightJustify}, {"LblTotalTVA", 463, 89, 150, 17, 9, Normal, taLeftJustify, "Total TVA"},
    {"MntTotalTVA", 615, 89, 112, 17, 9, Normal, taRightJustify}, {"LblTotalTTC", 463, 115, 150, 17, 9, Normal, taLeftJustify, "Total TTC"},
    {"MntTotalTTC", 615, 115, 112, 17, 9, Normal, taRightJustify}, {"LblReglement", 463, 141, 150, 17, 9, Normal, taLeftJustify, "Règlement"},
    {"MntReglement", 615, 141, 112, 17, 9, Normal, taRightJustify}, {"LblNetAPayer", 463, 169, 150, 19, 10, Gras, taLeftJustify, "A payer"},
    {"NetAPayer", 615, 169, 112, 19, 10, Gras, taRightJustify}, {"LblAutoLiquidation", 12, 118, 301, 14, 8, Gras, taCenter, "AUTO-LIQUIDATION"},
    {"LblMentionAutoLiq", 12, 134, 301, 15, 7, Normal, taCenter, "justifiant l'absence de collecte de la taxe par le sous-traitant"}};
// Without the three VAT rows, the settlement takes the place at 59 and the net row the one at 85,
// ending at 116.
const TDessin boitesSansTVA[] = {{"QrPdfReglement", 458, 59, 274, 25}, {"QrPdflblMntTotal", 458, 85, 274, 31}};
const TDessin textesSansTVA[]
    = {{"LblReglement", 463, 63, 150, 17, 9, Normal, taLeftJustify, "Règlement"}, {"MntReglement", 615, 63, 112, 17, 9, Normal, taRightJustify},
        {"LblNetAPayer", 463, 91, 150, 19, 10, Gras, taLeftJustify, "Net à payer"}, {"NetAPayer", 615, 91, 112, 19, 10, Gras, taRightJustify}};

// The print layout made a PDF with VAT words its reverse charge larger.
const TPolice autoLiquidationImpPdf[] = {{"LblAutoLiquidation", 10}};
// Applies to the one variant named here: its reverse-charge title goes from size 8 to 10.
const TDelta deltas[] = {{vImpPdfTVA, {}, autoLiquidationImpPdf}};

// Each box is listed with its labels, since they are separate components: removing the box alone
// would leave its texts on the page.
const char* const lignesTVA[]
    = {"QrPdfTauxTVA", "LblTauxTVA", "MntTauxTVA", "QrPdfTotalTVA", "LblTotalTVA", "MntTotalTVA", "QrPdfTotalTTC", "LblTotalTTC", "MntTotalTTC"};
const char* const autoLiquidation[] = {"QrPdfTVA", "LblAutoLiquidation", "LblMentionAutoLiq"};
const char* const penalites[] = {"QrPdfPenalites", "LblNlTauxPen", "NlTauxPen"};

const QString FormatMontant = QStringLiteral("### ##0.00 €");

double Reel(const TEditionVente& E, const char* Champ)
{
    return E.TblFactures.FieldByName(QString::fromLatin1(Champ)).AsFloat();
}

QDate Jour(const TEditionVente& E, const char* Champ)
{
    return E.TblFactures.FieldByName(QString::fromLatin1(Champ)).AsDateTime().date();
}

// Rounds to two decimals before formatting, so 12.3 prints with both of its decimals and the euro
// sign.
QString Montant(double Valeur)
{
    return TexteFormate(FormatMontant, arrondi(Valeur, 2));
}

void Rang(TEditionVente& E, std::initializer_list<const char*> Noms, const QColor& Fond, const QColor& Texte = Qt::black)
{
    for (const char* nom : Noms)
        Colorer(E, nom, Fond, Texte);
}

QString Texte(const TDataSet& D, const char* Champ)
{
    return D.FieldByName(QString::fromLatin1(Champ)).AsString();
}

// The due date of the payment terms of that row (a TYPE_PAIEMENT row or the customer's joined terms).
QDate Echeance(const TDataSet& Termes, const QDate& Depuis)
{
    return CalculDateEcheance(QString(), Texte(Termes, "FIN_MOIS"), Texte(Termes, "FIN_MOIS_2"), Depuis,
        Termes.FieldByName(QStringLiteral("JOURS")).AsInteger(), Termes.FieldByName(QStringLiteral("CHOIX")).AsInteger());
}

// The payment state: date, mode, what is settled and what is left; sets the payment kind.
void Reglement(TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    const QString code = E.Document("DF_MODE_PAIEMENT");
    const QDate depuis = Jour(E, "DF_DATE_ACT");
    const double montant = Reel(E, "DF_MONTANT");
    TQuery& mode = MdBaseFactDev->QrPaiement;
    QString paiement;
    // Any value other than F, an empty one included, takes the settled path: it shows the
    // settlement date, the whole amount as settled and nothing left to pay, then returns before
    // any due date is worked out.
    if (E.Document("DF_REGLEE") != QLatin1String("F")) {
        Legende(E, "LblDatePaiement", Jour(E, "DF_DATE_REGLEE").toString(QStringLiteral("dd/MM/yyyy")));
        Legende(E, "LblModPaiement", code);
        // The lookup has to run before the read, as the kind is taken from the QrPaiement row;
        // when the code is not found, the kind stays empty.
        if (LireModePaiement(code))
            paiement = Texte(mode, "PAIEMENT");
        Legende(E, "MntReglement", Montant(montant));
        Legende(E, "NetAPayer", QStringLiteral("0,00 €"));
        Legende(E, "LblNetAPayer", l.LibelleSolde);
        E.ModePaiementDocument = paiement;
        return;
    }
    // Starts as the deposit's own date; if no terms are found below it stays so, and the label for
    // payment on receipt is printed.
    QDate echeance = depuis;
    // The deposit's own mode writes its date with a leading blank, the customer's terms without.
    QString avantDate;
    if (!code.isEmpty()) {
        const bool trouve = LireModePaiement(code);
        // Here the mode's wording is printed, and a code that is not found leaves the label blank;
        // the settled path prints the code itself.
        Legende(E, "LblModPaiement", trouve ? Texte(mode, "LIBELLE") : QString());
        if (trouve) {
            paiement = Texte(mode, "PAIEMENT");
            echeance = Echeance(mode, depuis);
        }
        avantDate = QStringLiteral(" ");
    } else {
        TQuery& client = MdBaseFactDev->QrClient;
        // The query is closed first so that it runs again with this deposit's customer instead of
        // keeping the rows of an earlier one.
        client.Close();
        client.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(E.Document("CLI_CODE"));
        client.Open();
        const QString codeClient = client.IsEmpty() ? QString() : Texte(client, "DF_TYPE_PAIEMENT");
        if (!codeClient.trimmed().isEmpty()) {
            Legende(E, "LblModPaiement", codeClient);
            paiement = LireModePaiement(codeClient) ? Texte(mode, "PAIEMENT") : QString();
        } else {
            // A deposit invoice left without a mode states none.
            Legende(E, "LblModPaiement", QString());
        }
        // The customer's terms set the date even when the customer has no payment mode; only a
        // customer that is not found leaves it unchanged.
        if (!client.IsEmpty())
            echeance = Echeance(client, depuis);
    }
    // A date equal to the deposit's, or an invalid one, prints the on-receipt wording: terms that
    // bring a deposit of 10 March back to 10 March show no date, while 9 April is written out.
    Legende(E, "LblDatePaiement",
        echeance.isValid() && echeance != depuis ? avantDate + echeance.toString(QStringLiteral("dd/MM/yyyy")) : l.LibelleAReception);
    // Every member takes what was settled from the database: a deposit partly paid is never asked
    // for in full.
    const double regle = MdBaseFactDev->MontantAcompteEdition(E.Document("DF_NUM"));
    Legende(E, "MntReglement", Montant(regle));
    // For a deposit of 500 with 200 already settled, the rows show 200 settled and 300 left to
    // pay.
    Legende(E, "NetAPayer", Montant(montant - regle));
    Legende(E, "LblNetAPayer", l.LibelleAPayer);
    E.ModePaiementDocument = paiement;
}

// Shades the rows of the payment terms in turn, grey, white, grey, under a title in the document's
// colour. In black and white the grey becomes white. It runs before SousModalites, which may
// remove the penalty row.
void CouleursModalites(TEditionVente& E)
{
    Legende(E, "LblModalite", E.Libelles.LibelleModalites);
    Legende(E, "DatePaiement", E.Libelles.LibelleDateEcheance);
    Rang(E, {"PdfShapeModalites", "LblModalite"}, FondDocument(E), TexteSurFondDocument(E));
    const QColor gris = E.NoirEtBlanc ? Blanc : Gris;
    Rang(E, {"QrPdfDatePaiement", "DatePaiement", "LblDatePaiement"}, gris);
    Rang(E, {"QrPdfModePaiement", "Modepaiement", "LblModPaiement"}, Blanc);
    Rang(E, {"QrPdfPenalites", "LblNlTauxPen", "NlTauxPen"}, gris);
}

// The boxes under the payment terms start here.
int SousModalites(TEditionVente& E)
{
    // A rate of zero or less removes the whole penalty row, which lets the blocks underneath move
    // up.
    const double taux = ParamGeneraux->WNlTxPen();
    if (taux > 0)
        Legende(E, "NlTauxPen", FormatFloat(QStringLiteral("#0.00%;-#0.00%;0.00%"), taux));
    else
        for (const char* nom : penalites)
            E.Supprimer(nom);
    // The lowest row is named first. With the penalty row the anchor is 85 + 25 + 6 = 116; without
    // it the mode row gives 59 + 25 + 6 = 90. Zero is returned if neither row exists.
    const TQRPrintable* dessus = Premier(E, {"QrPdfPenalites", "QrPdfModePaiement"});
    return dessus != nullptr ? Bas(*dessus) + 6 : 0;
}

// The member is tested first, so a layout without VAT never takes the reverse-charge path,
// whatever the invoice's flag holds.
bool AutoLiquidation(const TEditionVente& E)
{
    return E.Membre.AvecTVA() && E.Document("AUTO_LIQUIDATION") == QLatin1String("T");
}

// Handles the reverse-charge block of the members with VAT: it is placed at the anchor when the
// flag is set, otherwise its box, its two labels and its frame are all removed. Members without
// VAT never had these parts.
void TVA(TEditionVente& E, int Ancre)
{
    if (!E.Membre.AvecTVA())
        return;
    if (AutoLiquidation(E)) {
        PlacerAutoLiquidation(E, Ancre);
        return;
    }
    for (const char* nom : autoLiquidation)
        E.Supprimer(nom);
    E.Supprimer("QrShapeTVA");
}

void Banque(TEditionVente& E, int Ancre)
{
    // The decision is kept on the edition as well as used here. This step has to come before
    // Duplicata, which checks whether QRPDFBanque still exists to choose its position.
    E.ImprimerBanque = BanqueAImprimer(E);
    if (!E.ImprimerBanque) {
        SupprimerBanque(E);
        return;
    }
    RemplirBanque(E, Ancre);
    if (auto* ligne = E.C<TQRPrintable>("LblRIBIBAN")) {
        // This line has a fixed place, set after RemplirBanque, and does not follow the anchor.
        ligne->Left = 7;
        ligne->Top = 244;
    }
    if (!E.Membre.AvecTVA())
        ColorerTableBanque(E);
}

// Fills the amounts in one of three ways: a single total without VAT, a single total under reverse
// charge with the VAT rows taken out, or the full set of total, rate, VAT and total with VAT.
void Montants(TEditionVente& E)
{
    if (!E.Membre.AvecTVA()) {
        Legende(E, "MontantTTC", Montant(Reel(E, "DF_MONTANT")));
        return;
    }
    if (AutoLiquidation(E)) {
        for (const char* nom : lignesTVA)
            E.Supprimer(nom);
        const TQRPrintable* total = E.C<TQRPrintable>("QrPdfTotalBrut");
        if (auto* reglement = E.C<TQRPrintable>("QrPdfReglement"); reglement != nullptr && total != nullptr) {
            // Closes the gap left by the VAT rows: the total ends at 33 + 25 = 58, so the
            // settlement box goes to 60 and its labels to 62. The place is computed from the total
            // and not shifted from the current one, so another pass gives the same result.
            reglement->Top = Bas(*total) + 2;
            for (const char* nom : {"LblReglement", "MntReglement"})
                if (auto* texte = E.C<TQRPrintable>(nom))
                    texte->Top = reglement->Top + 2;
        }
        Rang(E, {"QrPdfReglement", "LblReglement", "MntReglement"}, Blanc);
        Legende(E, "MontantTTC", Montant(Reel(E, "DF_MONTANT")));
        return;
    }
    const double ht = Reel(E, "DF_MONTANT_HT");
    const double soumis = Reel(E, "DF_MONTANT_SOUMIS_TVA") + Reel(E, "DF_MONTANT_NON_SOUMIS_TVA");
    // When DF_MONTANT_HT is zero, the sum of the two columns stands in for it: 0 with 100 and 20
    // prints 120 on this row, the same figure as the total with VAT below.
    Legende(E, "MontantTTC", Montant(ht != 0 ? ht : soumis));
    Legende(E, "MntTauxTVA", TexteFormate(QStringLiteral("##0.00 %"), MdBaseFactDev->RechTauxTVA(E.Document("DF_TYPE_TVA"))));
    Legende(E, "MntTotalTVA", Montant(Reel(E, "DF_MONTANT_TVA")));
    Legende(E, "MntTotalTTC", Montant(soumis));
}

// Shades the total and the VAT rows, and gives the title and the net row the document's colour.
// The rate, total with VAT and settlement rows are left alone here, which keeps the alternation.
void CouleursRecap(TEditionVente& E)
{
    const QColor gris = E.NoirEtBlanc ? Blanc : Gris;
    Rang(E, {"QrPdfTotalBrut", "LblMontantTTC", "MontantTTC"}, gris);
    Rang(E, {"QrPdfTotalTVA", "LblTotalTVA", "MntTotalTVA"}, gris);
    Rang(E, {"QRPDFShape8", "LblRecap"}, FondDocument(E), TexteSurFondDocument(E));
    Rang(E, {"QrPdflblMntTotal", "LblNetAPayer", "NetAPayer"}, FondDocument(E), TexteSurFondDocument(E));
}

// The one detail line: the deposit's description, or the invoice it was made from.
void Designation(TEditionVente& E)
{
    QString texte = E.Document("DESCRIPTION");
    // The value A replaces the deposit's own description: invoice 1234 with reference R5 reads
    // "Acompte sur facture N°1234-R5", and stops at 1234 when the reference setting is off.
    if (E.Document("CREATION") == QLatin1String("A")) {
        texte = QStringLiteral("   Acompte sur facture N°") + E.Document("DF_FACT_ASS");
        if (ParamGeneraux->WSaisieReference())
            texte += QLatin1Char('-') + E.Document("DF_REF");
    }
    EcrireLigneAcompte(E, texte);
}

// The duplicate frame under the payment terms (or the bank table), and where the summary ends.
int Duplicata(TEditionVente& E)
{
    const TQRPrintable* net = E.C<TQRPrintable>("QrPdflblMntTotal");
    // Falls back to 0 if the net row is missing; as drawn, the row ends at 194 with VAT and at 116
    // without.
    const int basNet = net != nullptr ? Bas(*net) : 0;
    const bool tableBanque = !E.Membre.AvecTVA() && E.Existe("QRPDFBanque");
    if (!ImpDuplicata) {
        for (const char* nom : {"ImgShapeDuplicata", "ImgDuplicata", "ImgDuplicataNB"})
            E.Supprimer(nom);
        // With no duplicate frame, 100 units are still kept below the net row for a member with
        // VAT or a bank table: 194 becomes 294 and 116 becomes 216. Without VAT or table, the
        // summary ends at the net row.
        return E.Membre.AvecTVA() || tableBanque ? basNet + 100 : basNet;
    }
    // Only the image matching the colour mode is kept, so the loop below finds one of the two
    // names and skips the other.
    E.Supprimer(E.NoirEtBlanc ? "ImgDuplicata" : "ImgDuplicataNB");
    auto* cadre = E.C<TQRPrintable>("ImgShapeDuplicata");
    if (cadre == nullptr)
        return basNet;
    if (!E.Membre.AvecTVA()) {
        // The frame has two fixed places without VAT: 192 to clear the bank table, 112 when that
        // table was removed.
        cadre->Top = tableBanque ? 192 : 112;
    } else {
        const TQRPrintable* dessus
            = AutoLiquidation(E) ? E.C<TQRPrintable>("QrPdfTVA") : Premier(E, {"QrPdfPenalites", "QrPdfModePaiement", "QrPdfDatePaiement"});
        // With VAT the frame follows the last block above it: 127 under a penalty row ending at
        // 110, 101 under a mode row ending at 84. If no block is found it stays where it was.
        cadre->Top = dessus != nullptr ? Bas(*dessus) + 17 : cadre->Top;
    }
    for (const char* nom : {"ImgDuplicata", "ImgDuplicataNB"})
        if (auto* image = E.C<TQRPrintable>(nom))
            image->SetBounds(cadre->Left + 8, cadre->Top + 8, cadre->Width - 16, cadre->Height - 16);
    return Bas(*cadre) + 3;
}

// The legal category of the deposit's customer: a deposit made for a customer alone has no
// invoice to take it from.
QString CategorieClient(const TEditionVente& E)
{
    TSQuery client;
    client.SetSQL(QStringLiteral("SELECT COD_CIV FROM CLIENT WHERE CLI_CODE = :CLI_CODE"));
    client.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(E.Document("CLI_CODE"));
    client.Open();
    // A customer that is not found gives an empty category, and IndemniteDue then decides on that.
    return client.IsEmpty() ? QString() : Texte(client, "COD_CIV");
}

// The recovery-fee line under the summary, from 2013 on and for a category that owes it: the
// deposit's own date and customer decide.
int Recouvrement(TEditionVente& E, int Bas0)
{
    // The date is tested first, so an earlier deposit does not run the customer query. When the
    // line is dropped, the bottom received is returned as is and takes no space.
    if (Jour(E, "DF_DATE_ACT") < QDate(2013, 1, 1) || !IndemniteDue(CategorieClient(E))) {
        E.Supprimer("LblArt2013");
        return Bas0;
    }
    auto* ligne = E.C<TQRPrintable>("LblArt2013");
    if (ligne == nullptr)
        return Bas0;
    // After a summary ending at 294 the line goes to 311 and, being 15 high, ends at 326, which is
    // where the discount line then starts from.
    ligne->Top = Bas0 + 17;
    return Bas(*ligne);
}

void EncadrerRIB(TEditionVente& E)
{
    auto* cadre = E.C<TQRPrintable>("QRShapeRIB");
    const TQRPrintable* haut = Premier(E, {"QRPDFRIB", "QRPDFEnteteBanque"});
    const TQRPrintable* bas = E.C<TQRPrintable>("QRPDFBanque");
    if (cadre == nullptr)
        return;
    // The frame needs both a top and a bottom to be measured; if the bank block was removed, the
    // frame goes too.
    if (haut == nullptr || bas == nullptr) {
        E.Supprimer("QRShapeRIB");
        return;
    }
    cadre->Left = haut->Left - 1;
    cadre->Top = haut->Top - 1;
    cadre->Width = haut->Width + 2;
    // The frame runs one unit outside the block. For a block with its top at 116 and its bottom at
    // 190, the frame starts at 115 and is 190 - 115 + 1 = 76 high.
    cadre->Height = Bas(*bas) - cadre->Top + 1;
}

// Each frame depends on its own layout setting and is removed when that is off. The third frame is
// the VAT block's for members with VAT and the bank block's for the others, each with a separate
// setting.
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
    if (E.Membre.AvecTVA()) {
        if (ParamMEP->WMEPTVA())
            EncadrerAutoLiquidation(E, 3);
        else
            E.Supprimer("QrShapeTVA");
    } else if (ParamMEP->WMEPVirement()) {
        EncadrerRIB(E);
    } else {
        E.Supprimer("QRShapeRIB");
    }
}

void PiedDePage(TEditionVente& E)
{
    // Print members stop at the paper mentions; the others get the registration text and a filled
    // footer.
    if (E.Membre.Impression()) {
        MentionsPapier(E);
        return;
    }
    E.TexteSiretNaf = TexteSiret(E);
    RemplirPiedPage(E);
}

} // namespace

// Creates the summary's components; AvecRegions registers it as the builder of the family. The
// tables must be added before the lookups by name further down, and the tables of the other kind
// of member are never added.
void ConstruireRecapAcompte(TEditionVente& E)
{
    const bool tva = E.Membre.AvecTVA();
    Ajouter<TQRLabel>(*E.QrColumnHeader, colonnes);
    for (const char* nom : {"LblDesignation", "LblMontantNet"})
        E.C<TQRLabel>(nom)->FontColor = Qt::white;

    ConstruireLigneAcompte(E, designation, montantLigne);

    TQRBand& recap = *E.QrRecap;
    Ajouter<TQRShape>(recap, cadres);
    Ajouter<TQRShape>(recap, boites);
    Ajouter<TQRShape>(recap, tva ? std::span<const TDessin>(boitesTVA) : boitesSansTVA);
    Ajouter<TQRLabel>(recap, textes);
    Ajouter<TQRLabel>(recap, tva ? std::span<const TDessin>(textesTVA) : textesSansTVA);
    if (tva)
        Ajouter<TQRShape>(recap, cadreTVA);
    else
        Legende(E, "LblMontantTTC", QStringLiteral("Total net de taxes"));
    ConstruireBanque(E);
    for (const char* nom : {"QrShapeMdP", "QrShapeRecap", "QrShapeTVA"})
        if (auto* cadre = E.C<TQRShape>(nom))
            cadre->Pen = QPen(Qt::black, 1);
    // Goes through the tables of both kinds of member; names this member did not create are not
    // found and are skipped.
    for (const std::span<const TDessin> table :
        {std::span<const TDessin>(boites), std::span<const TDessin>(boitesTVA), std::span<const TDessin>(boitesSansTVA)})
        for (const TDessin& d : table)
            if (auto* boite = E.C<TQRShape>(d.Nom)) {
                boite->Pen = QPen(Qt::NoPen);
                boite->Brush = Blanc;
            }
    for (const char* nom : {"LblMentionAutoLiq", "LblArt2013"})
        if (auto* l = E.C<TQRLabel>(nom))
            l->WordWrap = true;
    // Comes last so that the variant's font size replaces the one from the tables.
    AppliquerDeltas(E, deltas);
}

// Fills the summary for one pass. The order matters: SousModalites gives the anchor to TVA and
// Banque, Banque settles whether the table exists before Duplicata looks for it, and Encadrer
// measures blocks that must already be in their final place.
void PreparerRecapAcompte(TEditionVente& E)
{
    // Reopened for the footer's registration and association mentions.
    TMdBaseFactDev& md = *MdBaseFactDev;
    md.QrEntreprise.Close();
    md.QrEntreprise.Open();
    if (md.QrEntreprise.FieldByName(QStringLiteral("CGA")).AsString() == QLatin1String("F"))
        E.Supprimer("QrMembreCGA");
    Rang(E, {"LblDesignation", "LblMontantNet"}, FondDocument(E), TexteSurFondDocument(E));
    Reglement(E);
    CouleursModalites(E);
    const int ancre = SousModalites(E);
    TVA(E, ancre);
    Banque(E, ancre);
    CouleursRecap(E);
    Montants(E);
    Designation(E);
    // Read from the inside out: the duplicate frame gives a bottom, the recovery-fee line goes
    // under it, then the discount line, and the last bottom becomes the height of the band.
    const int bas = PlacerEscompte(E, Recouvrement(E, Duplicata(E)));
    E.QrRecap->Height = bas;
    PiedDePage(E);
    Encadrer(E);
}
