/*
 * Builds and fills the left column of a sales document's recap band: payment terms, VAT block,
 * bank details, footer text and agreement line, then the legal lines that close the band.
 * ConstruireModalites must run first, since the filling functions look its components up by name.
 * RemplirMentionsFinales drives the rest: it settles the payment mode, fills the column by
 * document kind, stacks the closing lines under the taller column and frames the result. Rows that
 * do not apply are removed, and what follows is placed from whichever component remains, so
 * removals have to come before placements.
 */
#include "Modalites.h"

#include "Banque.h"
#include "BlocTVA.h"
#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "FormatNombre.h"
#include "Formes.h"
#include "Globales.h"
#include "LignesRecap.h"
#include "MBaseFactDev.h"
#include "PiedPage.h"
#include "Placement.h"
#include "QrSigma.h"
#include "TexteRiche.h"
#include "Totaux.h"

#include <algorithm>

namespace {

// The frame first: the rows of the box print over it.
const TDessin cadre[] = {{"QrShapeMdP", 6, 0, 313, 86}};
// The three rows touch: 25 to 45, 45 to 65 and 65 to 85, inside the 86-high frame.
// ConstruireModalites walks this table to take the outlines off, so a shape added here loses its
// own too.
const TDessin boites[] = {{"PdfShapeModalites", 7, 1, 310, 23}, {"QrPdfDatePaiement", 7, 25, 310, 20}, {"QrPdfModePaiement", 7, 45, 310, 20},
    {"QrPdfPenalites", 7, 65, 310, 20}};
const TDessin textes[]
    = {{"LblModalite", 10, 3, 303, 18, 10, Gras, taCenter}, {"DatePaiement", 13, 28, 170, 15, 9}, {"LblDatePaiement", 187, 28, 125, 15, 9},
        {"Modepaiement", 13, 48, 170, 15, 9, Normal, taLeftJustify, "Mode de paiement"}, {"LblModPaiement", 188, 48, 125, 15, 9},
        {"LblNlTauxPen", 13, 68, 170, 15, 9, Normal, taLeftJustify, "Taux pénalités de retard"}, {"NlTauxPen", 187, 68, 125, 15, 9},
        {"LblBonPourAccord", 10, 278, 440, 20, 11, Gras}, {"LblArt2013", 0, 330, 730, 16, 6, Normal, taLeftJustify, MentionIndemnite},
        {"LblEscompte", 0, 350, 730, 16, 7}};

// Without VAT the box is taller, in larger type.
const TPlacement sansTVA[] = {{"PdfShapeModalites", 9, 2, 311, 31}, {"LblModalite", 13, 8, 301, 20}, {"QrPdfDatePaiement", 9, 33, 311, 25},
    {"DatePaiement", 14, 37, 170, 17}, {"LblDatePaiement", 188, 37, 125, 17}, {"QrPdfModePaiement", 9, 59, 311, 25},
    {"Modepaiement", 14, 63, 170, 17}, {"LblModPaiement", 188, 63, 125, 17}, {"QrPdfPenalites", 9, 85, 311, 25}, {"LblNlTauxPen", 14, 89, 170, 17},
    {"NlTauxPen", 187, 89, 125, 17}};
const TPolice policesSansTVA[] = {{"LblModalite", 11}, {"DatePaiement", 10}, {"LblDatePaiement", 10}, {"Modepaiement", 10}, {"LblModPaiement", 10},
    {"LblNlTauxPen", 10}, {"NlTauxPen", 10}, {"LblArt2013", 7}};
const TPlacement pdfTVA[] = {{"LblArt2013", 0, 331, 730, 16}};
const TPolice indemniteEn7Points[] = {{"LblArt2013", 7}};
const TPlacement pdfSansTVA[] = {{"LblBonPourAccord", 9, 257, 440, 20}, {"LblArt2013", 0, 347, 730, 16}};
const TDelta deltas[]
    = {{vImpression | vPdf | vImpPdf, sansTVA, policesSansTVA}, {vPdfTVA | vImpPdfTVA, pdfTVA, indemniteEn7Points}, {vPdf, pdfSansTVA}};

// The grouped layouts: with VAT the row texts stand at their row's top, 17 high, and the indemnity
// line at 7 in 7 points; without, the agreement line and the indemnity line stand higher.
const TPlacement regroupeTVA[] = {{"DatePaiement", 13, 25, 143, 17}, {"LblDatePaiement", 187, 25, 125, 17}, {"Modepaiement", 13, 46, 144, 17},
    {"LblModPaiement", 188, 46, 125, 17}, {"LblNlTauxPen", 13, 67, 167, 17}, {"NlTauxPen", 187, 67, 125, 17}, {"LblArt2013", 7, 330, 730, 16}};
const TPlacement regroupeSansTVA[] = {{"LblBonPourAccord", 12, 250, 440, 20}, {"LblArt2013", 7, 332, 730, 16}};
const TPlacement regroupePdfSansTVA[] = {{"LblBonPourAccord", 12, 259, 440, 20}};
// A vPdf layout matches three entries here, and LblBonPourAccord stands in two of them: at 250 in
// the shared table and at 259 in the PDF one, which is listed last as the more specific.
const TDelta deltasRegroupe[]
    = {{vImpression | vPdf | vImpPdf, sansTVA, policesSansTVA}, {vImpressionTVA | vPdfTVA | vImpPdfTVA, regroupeTVA, indemniteEn7Points},
        {vImpression | vPdf | vImpPdf, regroupeSansTVA}, {vPdf, regroupePdfSansTVA}};

const char* const ligneDate[] = {"QrPdfDatePaiement", "DatePaiement", "LblDatePaiement"};
const char* const lignePenalites[] = {"QrPdfPenalites", "LblNlTauxPen", "NlTauxPen"};
const char* const ligneMode[] = {"QrPdfModePaiement", "Modepaiement", "LblModPaiement"};

const QColor GrisClair(243, 243, 244);

// The kind comes from the global TypeDFCourant and not from the layout, so it has to be set for
// the document before any of the filling functions runs.
bool Est(const char* Type)
{
    return TypeDFCourant == QLatin1String(Type);
}

bool DevisOuCommande()
{
    return Est("DV") || Est("BC");
}

// An invalid date gives an empty text, as QDateTime::toString does.
QString Date(const TEditionVente& E, const char* Champ)
{
    return E.TblFactures.FieldByName(QLatin1String(Champ)).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
}

void SupprimerTous(TEditionVente& E, std::initializer_list<const char*> Noms)
{
    for (const char* nom : Noms)
        E.Supprimer(nom);
}

// The LIBELLE and PAIEMENT of a payment code, empty without its row.
void LirePaiement(const QString& Code, QString& Libelle, QString& Paiement)
{
    // The query belongs to the data module and is reused for each code: it is closed before its
    // parameter changes, and both values are copied out before another call can move it to a
    // different row.
    TQuery& paiement = MdBaseFactDev->QrPaiement;
    paiement.Close();
    paiement.ParamByName(QStringLiteral("PAIEMENT")).SetAsString(Code);
    paiement.Open();
    const bool trouve = !paiement.IsEmpty();
    Libelle = trouve ? paiement.FieldByName(QStringLiteral("LIBELLE")).AsString() : QString();
    Paiement = trouve ? paiement.FieldByName(QStringLiteral("PAIEMENT")).AsString() : QString();
}

// The customer's default payment code, empty without a customer row.
QString CodeClient(TEditionVente& E)
{
    TQuery& client = *E.QrClient;
    client.Close();
    client.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(E.Document("CLI_CODE"));
    client.Open();
    return client.IsEmpty() ? QString() : client.FieldByName(QStringLiteral("DF_TYPE_PAIEMENT")).AsString();
}

// The header's payment mode and due date, and the payment-mode family of the document.
void ModeEtEcheance(TEditionVente& E)
{
    // A kind other than FA, DV and BC leaves the header labels and ModePaiementDocument as they
    // were.
    const bool facture = Est("FA");
    if (!facture && !DevisOuCommande())
        return;
    const TLibellesEdition& l = E.Libelles;
    const bool reglee = E.Document("DF_REGLEE") == QLatin1String("T");
    const QString code = E.Document("DF_TYPE_PAIEMENT");
    QString libelle, paiement, entete;
    // A settled invoice shows its settlement date in place of the due date, and its own mode
    // alone: the customer's default is not tried, so an empty or unknown code leaves the mode
    // blank.
    if (facture && reglee) {
        LirePaiement(code, libelle, paiement);
        entete = libelle;
        Legende(E, "LblEcheance", l.LibelleRegleeLe);
        Legende(E, "LblDateEcheance", Date(E, "DF_DATE_REGLEE"));
    } else {
        // The document's code comes first, then the customer's default, where a code made of
        // blanks counts as none. From the document's code an invoice prints LIBELLE and a quote or
        // order PAIEMENT; from the customer's default the header prints the code itself, while
        // ModePaiementDocument still receives the PAIEMENT of its row.
        if (!code.isEmpty()) {
            LirePaiement(code, libelle, paiement);
            entete = facture ? libelle : paiement;
        } else if (const QString client = CodeClient(E); !client.trimmed().isEmpty()) {
            LirePaiement(client, libelle, paiement);
            entete = client;
        } else if (!facture) {
            // A quote or an order proposes a cheque; an invoice left without a mode states none.
            entete = QStringLiteral("CHEQUE");
            paiement = QStringLiteral("Chèque");
        }
        if (facture) {
            Legende(E, "LblEcheance", l.LibelleEcheance);
            Legende(E, "LblDateEcheance", Date(E, "DF_DATE_ECHEANCE"));
        }
    }
    Legende(E, "LblModeReglement", entete);
    E.ModePaiementDocument = paiement;
    if (facture)
        Legende(E, "LblModPaiement", entete);
}

void TitreModalites(TEditionVente& E)
{
    // The colours apply to any kind of label, but the caption is written to a plain TQRLabel only.
    if (auto* titre = E.C<TQRCustomLabel>("LblModalite")) {
        if (auto* etiquette = dynamic_cast<TQRLabel*>(titre))
            etiquette->SetCaption(E.Libelles.LibelleModalites);
        titre->Color = FondDocument(E);
        titre->FontColor = TexteSurFondDocument(E);
    }
}

// Places the footer text of the kind under Haut with its height; 0 when it does not print.
int PlacerTextePied(TEditionVente& E, int Haut, int Hauteur)
{
    auto* pied = E.C<TQRDBRichText>("EdPiedDePage");
    if (pied == nullptr)
        return 0;
    pied->Top = Haut;
    pied->Height = Hauteur;
    return Bas(*pied);
}

// Quotes and orders: the title, the date row, the VAT block, the footer text and the agreement line.
void RemplirDevisCommande(TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    const bool devis = Est("DV");
    SupprimerBanque(E);
    TitreModalites(E);
    Legende(E, "DatePaiement", devis ? l.LibelleDateValidite : l.LibelleDateLivraison);
    Legende(E, "LblDatePaiement", Date(E, "DF_DATE_ECHEANCE"));
    // The date row is the one row quotes and orders keep under the title, so the rest hangs from
    // it. With VAT it ends at 45 by design, which puts the VAT block at 51.
    const TQRPrintable* ligne = E.C<TQRPrintable>("QrPdfDatePaiement");
    const int sousDate = ligne == nullptr ? 0 : Bas(*ligne) + 6;
    const bool tva = E.Membre.AvecTVA();
    if (tva) {
        E.TopBlocTVA = sousDate;
        RemplirBlocTVA(E);
    }
    SupprimerTous(E, {"QrPdfModePaiement", "Modepaiement", "QrPdfPenalites", "LblNlTauxPen", "LblModPaiement", "NlTauxPen"});

    // With VAT the footer text goes 3 under the VAT block, or at sousDate when there is no block,
    // and an empty text gives its place to the agreement line. Without VAT the text is placed even
    // when empty: under a date row ending at 58 it starts at 61, and with a height of 40 it ends
    // at 101, so the agreement line stands at 111.
    const int hauteur = devis ? l.HauteurPiedDevis : l.HauteurPiedBdc;
    const int blocTVA = tva ? BasBlocTVA(E) : 0;
    const int sousBloc = blocTVA > 0 ? blocTVA + 3 : sousDate;
    int hautAccord = 0;
    if (!tva) {
        hautAccord = PlacerTextePied(E, ligne == nullptr ? 0 : Bas(*ligne) + 3, hauteur) + 10;
    } else if (!E.TextePied.isEmpty()) {
        hautAccord = PlacerTextePied(E, sousBloc, hauteur) + 10;
    } else {
        E.Supprimer("EdPiedDePage");
        hautAccord = sousBloc;
    }
    if (TQRPrintable* accord = E.C<TQRPrintable>("LblBonPourAccord"))
        accord->Top = hautAccord;
    Legende(E, "LblNetAPayer", l.LibelleTotalNet);
    Legende(E, "LblAcompte", l.LibelleAcompteDemande);
}

// What was settled on the invoice, by the procedure of its kind.
double MontantRegle(const TEditionVente& E)
{
    // One shared object serves both procedures, so it is unprepared before its name changes and
    // prepared again before its parameter is set.
    TSStoredProc& procedure = MdBaseFactDev->SpMntPaye;
    procedure.UnPrepare();
    procedure.StoredProcName = E.Document("DF_DEBOURS") == QLatin1String("T") ? QStringLiteral("MNT_REGLE_DEBOURS") : QStringLiteral("MNT_REGLE");
    procedure.Prepare();
    procedure.ParamByName(QStringLiteral("NUM_FACT")).SetAsString(E.Document("DF_NUM"));
    procedure.ExecProc();
    return procedure.ParamByName(QStringLiteral("MONTANT")).AsFloat();
}

// Invoices: the title, the VAT block, the bank details, the footer text and the net-to-pay caption.
void RemplirFacture(TEditionVente& E)
{
    const TLibellesEdition& l = E.Libelles;
    const bool tva = E.Membre.AvecTVA();
    TitreModalites(E);
    Legende(E, "DatePaiement", l.LibelleDateEcheance);
    // The penalties row is already gone when no rate is set, and the mode row then takes its place
    // as the lowest. Without VAT the next block starts at 116 under penalties (85 + 25 + 6), or at
    // 90 under the mode row (59 + 25 + 6).
    const TQRPrintable* sousLignes = Premier(E, {"QrPdfPenalites", "QrPdfModePaiement"});
    if (tva) {
        if (const TQRPrintable* ligne = Premier(E, {"QrPdfPenalites", "QrPdfModePaiement", "QrPdfDatePaiement"}))
            E.TopBlocTVA = Bas(*ligne) + 6;
        RemplirBlocTVA(E);
    }

    E.ImprimerBanque = BanqueAImprimer(E);
    const int sousModes = sousLignes == nullptr ? 0 : Bas(*sousLignes) + 6;
    if (E.ImprimerBanque)
        RemplirBanque(E, sousModes);
    else
        SupprimerBanque(E);

    if (E.TextePied.isEmpty()) {
        E.Supprimer("EdPiedDePage");
    } else {
        // The bank box is looked up after it was filled or removed above, so the text follows what
        // is left: 3 under the VAT block, else without VAT 3 under the bank box, else 6 under the
        // payment rows.
        const TQRPrintable* banque = E.C<TQRPrintable>("QRPDFBanque");
        const int blocTVA = tva ? BasBlocTVA(E) : 0;
        const int haut = blocTVA > 0 ? blocTVA + 3 : (!tva && banque != nullptr) ? Bas(*banque) + 3 : sousModes;
        PlacerTextePied(E, haut, l.HauteurPiedFact);
    }

    // A partial payment is enough for the balance caption: 50 settled on an invoice not marked as
    // settled gives LibelleSolde, 0 gives LibelleAPayer. The procedure does not run when DF_REGLEE
    // is already T.
    const bool solde = E.Document("DF_REGLEE") == QLatin1String("T") || MontantRegle(E) > 0;
    Legende(E, "LblNetAPayer", solde ? l.LibelleSolde : l.LibelleAPayer);
}

// Candidates are tried from the lowest block upwards and the first one present gives the bottom,
// so the column must be filled and its unused parts removed beforehand. Invoices have lost their
// agreement line by then and fall through to the footer text.
int BasColonneGauche(const TEditionVente& E)
{
    if (E.Membre.AvecTVA()) {
        const int blocTVA = BasBlocTVA(E);
        if (const TQRPrintable* c = Premier(E, {"LblBonPourAccord", "EdPiedDePage"}))
            return Bas(*c);
        if (blocTVA > 0)
            return blocTVA;
        const TQRPrintable* c = Premier(E, {"QrPdfPenalites", "QrPdfModePaiement"});
        return c == nullptr ? 0 : Bas(*c);
    }
    if (E.Existe("EdPiedDePage")) {
        const TQRPrintable* accord = E.C<TQRPrintable>("LblBonPourAccord");
        return accord != nullptr ? Bas(*accord) + 7 : Bas(*E.C<TQRPrintable>("EdPiedDePage"));
    }
    const TQRPrintable* c = Premier(E, {"QRPDFBanque", "QrPdfPenalites", "QrPdfModePaiement"});
    return c == nullptr ? 0 : Bas(*c);
}

} // namespace

// A row with CIV_PRO at 1 is the one case that exempts; a category with 0 or 2 owes the indemnity.
bool IndemniteDue(const QString& CodeCivilite)
{
    TSQuery categorie;
    categorie.SetSQL(QStringLiteral("SELECT CIV_PRO FROM CIVILITES WHERE CODE_CIV = :CODE_CIV"));
    categorie.ParamByName(QStringLiteral("CODE_CIV")).SetAsString(CodeCivilite);
    categorie.Open();
    return categorie.IsEmpty() || categorie.FieldByName(QStringLiteral("CIV_PRO")).AsInteger() != 1;
}

// A zero or negative rate gives the sentence that no discount is granted.
QString MentionEscompte(double Taux)
{
    return Taux > 0 ? QStringLiteral("Escompte pour paiement anticipé : ") + FormatFloat(QStringLiteral("#0.00 %"), Taux)
                    : QStringLiteral("Pas d'escompte pour paiement anticipé");
}

// The presence of LblArt2013 decides the gap, so the caller removes an indemnity that is not due
// before calling. With Bas0 at 200 the line starts at 202 under the indemnity, at 217 without it.
// It also takes the indemnity's left edge, which the grouped layouts move to 7.
int PlacerEscompte(TEditionVente& E, int Bas0)
{
    TQRLabel* ligne = Etiquette(E, "LblEscompte");
    if (ligne == nullptr)
        return Bas0;
    ligne->SetCaption(MentionEscompte(ReelOption(E, "DF_ESCOMPTE")));
    const TQRPrintable* indemnite = E.C<TQRPrintable>("LblArt2013");
    if (indemnite != nullptr)
        ligne->Left = indemnite->Left;
    ligne->Top = Bas0 + (indemnite != nullptr ? 2 : 17);
    return Bas(*ligne);
}

namespace {

// The bank line, the recovery-indemnity line and the cash-discount line under the taller column,
// and the band's height.
void LignesDeFin(TEditionVente& E)
{
    // The discount mention sits under the net box, so it counts first; the right column has to be
    // in its final place by now.
    const TQRPrintable* droite = Premier(E, {"QrMentionRemise", "QrPdflblMntTotal"});
    int bas = std::max(BasColonneGauche(E), droite == nullptr ? 0 : Bas(*droite));
    if (DevisOuCommande()) {
        SupprimerTous(E, {"LblArt2013", "LblEscompte"});
        E.QrRecap->Height = std::max(bas, 177);
        return;
    }
    if (!Est("FA")) {
        E.Supprimer("LblEscompte");
        return;
    }
    // Each line printed pushes the running bottom down. From 200 without a bank line, the
    // indemnity starts at 217 and ends at 233 with its height of 16, the discount line runs from
    // 235 to 251, and the band is 251 high; 153 is its least height.
    if (TQRPrintable* rib = E.C<TQRPrintable>("LblRIBIBAN")) {
        rib->Top = bas + 7;
        bas = Bas(*rib);
    }
    const bool avant2013 = E.TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date() < QDate(2013, 1, 1);
    // The date is tested first, so earlier invoices spare the category query.
    if (avant2013 || !IndemniteDue(E.Document("COD_CIV"))) {
        E.Supprimer("LblArt2013");
    } else if (TQRPrintable* art = E.C<TQRPrintable>("LblArt2013")) {
        art->Top = bas + 17;
        bas = Bas(*art);
    }
    bas = PlacerEscompte(E, bas);
    E.QrRecap->Height = std::max(bas, 153);
}

} // namespace

void MentionsPapier(TEditionVente& E)
{
    if (!ParamEdt->WPreImprime()) {
        E.TexteSiretNaf = TexteSiret(E);
        RemplirPiedPage(E);
        return;
    }
    if (!ParamEdt->WMembreCGA())
        E.Supprimer("QrMembreCGA");
    // The VAT number itself is written by the page footer, in the document's language.
    const bool numeroTVA = E.Membre.AvecTVA() ? ParamEdt->WImpNumTVA() : ParamEdt->WTVANonApplic();
    if (!numeroTVA)
        E.Supprimer("QrTVANonApplic");
    // The text is set or cleared before RemplirPiedPage runs. With the option off, LblSiret still
    // stays when AvecNumRCSRM is set.
    if (ParamEdt->WSIRETNAF()) {
        E.TexteSiretNaf = TexteSiret(E);
    } else {
        E.TexteSiretNaf.clear();
        if (!E.Libelles.AvecNumRCSRM)
            E.Supprimer("LblSiret");
    }
    RemplirPiedPage(E);
    // The line stays in the band, unprinted: every pass then keeps its room, as the paper does.
    if (TQRPrintable* art = E.C<TQRPrintable>("LblArt2013"))
        art->Enabled = ParamEdt->WArt441();
}

void ConstruireModalites(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    Ajouter<TQRShape>(recap, cadre);
    Ajouter<TQRShape>(recap, boites);
    Ajouter<TQRLabel>(recap, textes);
    ConstruireBanque(E);
    // The two tables differ in length, hence in type; the explicit span gives the conditional a
    // common one.
    AppliquerDeltas(E, E.Membre.Genre == TGenreEdition::Regroupe ? std::span<const TDelta>(deltasRegroupe) : deltas);
    // Only the outer frame keeps an outline; the rows show by their fill.
    E.C<TQRShape>("QrShapeMdP")->Pen = QPen(Qt::black, 1);
    for (const TDessin& boite : boites)
        E.C<TQRShape>(boite.Nom)->Pen = QPen(Qt::NoPen);
}

void RemplirAccordEcheances(TEditionVente& E)
{
    // Quotes and orders lose the due-date labels, which ModeEtEcheance writes for invoices alone.
    // COD_CIV PP has its own agreement wording, and any other code takes
    // LibelleBonPourAccordCachet.
    if (DevisOuCommande()) {
        const TLibellesEdition& l = E.Libelles;
        Legende(E, "LblBonPourAccord", E.Document("COD_CIV") == QLatin1String("PP") ? l.LibelleBonPourAccord : l.LibelleBonPourAccordCachet);
        SupprimerTous(E, {"LblEcheance", "LblDateEcheance"});
    } else if (Est("FA")) {
        E.Supprimer("LblBonPourAccord");
        if (!E.Membre.AvecTVA())
            ColorerTableBanque(E);
    }
    if (TQRLabel* rcs = Etiquette(E, "LblRCS")) {
        rcs->SetCaption(E.Libelles.MentionRCSRM);
        rcs->SetFontSize(6);
    }
}

// Grey, white, grey down the three rows, or all white in black and white. For the PDF members this
// must precede RemplirMentionsFinales, whose page footer comes after the registration text is set
// here.
void RemplirModalites(TEditionVente& E)
{
    const QColor teinte = E.NoirEtBlanc ? QColor(Qt::white) : GrisClair;
    for (const char* nom : ligneDate)
        Colorer(E, nom, teinte);
    for (const char* nom : lignePenalites)
        Colorer(E, nom, teinte);
    for (const char* nom : ligneMode)
        Colorer(E, nom, Qt::white);
    Legende(E, "Modepaiement", E.Libelles.Modepaiement);
    // The PDF layouts print every mention: their registration text does not wait for the options.
    if (E.Membre.PDF())
        E.TexteSiretNaf = TexteSiret(E);
}

void RemplirMentionsFinales(TEditionVente& E)
{
    ModeEtEcheance(E);
    // Only the days are compared, not the times: a document due on its own day prints
    // LibelleAReception. Quotes and orders get the plain date back afterwards, in
    // RemplirDevisCommande.
    const bool auPlusTot = E.TblFactures.FieldByName(QStringLiteral("DF_DATE_ECHEANCE")).AsDateTime().date()
        == E.TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date();
    Legende(E, "LblDatePaiement", auPlusTot ? E.Libelles.LibelleAReception : Date(E, "DF_DATE_ECHEANCE"));
    if (MdBaseFactDev->QrEntreprise.FieldByName(QStringLiteral("CGA")).AsString() == QLatin1String("F") || DevisOuCommande())
        E.Supprimer("QrMembreCGA");
    // This stays ahead of RemplirFacture, which measures from the penalties row if it still
    // exists.
    const double penalites = ParamGeneraux->WNlTxPen();
    if (penalites > 0)
        Legende(E, "NlTauxPen", FormatFloat(QStringLiteral("#0.00%;-#0.00%;0.00%"), penalites));
    else
        SupprimerTous(E, {"QrPdfPenalites", "LblNlTauxPen", "NlTauxPen"});
    if (E.Membre.PDF())
        RemplirPiedPage(E);

    if (DevisOuCommande())
        RemplirDevisCommande(E);
    else if (Est("FA"))
        RemplirFacture(E);
    LignesDeFin(E);
    if (E.Membre.Impression())
        MentionsPapier(E);

    // Framing comes last, once the rows that do not print are gone and the others have their final
    // places.
    if (ParamMEP->WMEPModpai())
        EncadrerModalites(E);
    else
        E.Supprimer("QrShapeMdP");
    EncadrerTotaux(E);
}
