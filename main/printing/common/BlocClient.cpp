/*
 * Builds and fills the customer's name and address lines in the page header. ConstruireBlocClient
 * adds the components to QRBand1 and applies the moves of the layout member; RemplirBlocClient
 * then finds them again by name, so the build must have run. The fill carries a running height, T,
 * from line to line: a printed line pushes it down, a blank one is removed and leaves it, so the
 * lines close up. The height reached goes to E.HautSousClient and may raise E.BasBlocEntreprise,
 * which the document block reads to place its own strip.
 */
#include "BlocClient.h"

#include "EditionVente.h"
#include "Etiquettes.h"
#include "Placement.h"
#include "Query.h"

#include <algorithm>
#include <span>

namespace {

const QColor TexteBloc(26, 26, 26);

const TDessin civilite[] = {
    {"LblCivilite", 457, 153, Ajuste, 16, 9, Gras},
    {"LblAdrPrincipale", 457, 138, 107, 12, 7, Gras | Italique, taLeftJustify, "Adresse facturation"},
    {"LblAdresseSiege", 457, 285, 107, 12, 7, Gras | Italique, taLeftJustify, "Adresse Siège"},
};
// Tops of the address lines are placeholders: the block places every line it prints.
const TDessin textes[] = {
    {"LblRaisoc", 494, 153, 250, 16, 9, Gras},
    {"LblAdr1", 457, 186, 286, 15, 8},
    {"LblAdr2", 457, 199, 286, 15, 8},
    {"LblLieuDit", 457, 212, 286, 15, 8},
    {"LblBP", 457, 225, 286, 15, 8},
    {"LblCP", 457, 238, 57, 15, 8},
    {"LblVille", 520, 238, 222, 15, 8},
    {"LblPays", 385, 251, Ajuste, 15, 8},
    {"LblAdr1Siege", 457, 298, 271, 12, 7, Italique},
    {"LblAdr2Siege", 457, 311, 271, 12, 7, Italique},
    {"LblLieuDitSiege", 457, 324, 271, 12, 7, Italique},
    {"LblBPSiege", 457, 337, 271, 12, 7, Italique},
    {"LblCPSiege", 457, 350, 57, 12, 7, Italique},
    {"LblVilleSiege", 520, 350, 209, 12, 7, Italique},
    {"LblPaysSiege", 386, 363, Ajuste, 12, 7, Italique},
};
const TDessin numeroTVA[] = {{"LblCliNumTVAIntra", 457, 171, 289, 15, 8}};

const TPlacement adressesSansTVA[] = {{"LblRaisoc", 494, 153, 250, 15}, {"LblAdr1", 457, 186, 271, 15}, {"LblAdr2", 457, 199, 271, 15},
    {"LblLieuDit", 457, 212, 271, 15}, {"LblBP", 457, 225, 271, 15}, {"LblVille", 520, 238, 208, 15}};
const TPlacement adressesImpPdf[] = {{"LblCivilite", 457, 147, Ajuste, 16}, {"LblRaisoc", 494, 147, 250, 15}, {"LblAdr1", 457, 186, 333, 17},
    {"LblAdr2", 457, 199, 333, 17}, {"LblLieuDit", 457, 212, 271, 17}, {"LblBP", 457, 225, 271, 17}, {"LblCP", 457, 238, 57, 17},
    {"LblVille", 520, 238, 208, 17}, {"LblPays", 385, 251, Ajuste, 17}};
const TPolice policesImpPdf[] = {{"LblCivilite", 11}, {"LblRaisoc", 11}, {"LblAdr1", 9}, {"LblAdr2", 9}, {"LblLieuDit", 9}, {"LblBP", 9},
    {"LblCP", 9}, {"LblVille", 9}, {"LblPays", 9}};

const TDelta deltas[] = {
    {vImpression | vPdf | vImpPdf, adressesSansTVA},
    {vImpPdf, adressesImpPdf, policesImpPdf},
};
// The grouped family without VAT: the address lines 271 wide, the town 208; its printer-PDF
// variants print as their print member.
const TPlacement adressesRegroupeesSansTVA[] = {{"LblAdr1", 457, 186, 271, 15}, {"LblAdr2", 457, 199, 271, 15}, {"LblLieuDit", 457, 212, 271, 15},
    {"LblBP", 457, 225, 271, 15}, {"LblVille", 520, 238, 208, 15}};
const TDelta deltasRegroupe[] = {{vImpression | vPdf | vImpPdf, adressesRegroupeesSansTVA}};
// Credit notes: the civility one higher without VAT; the printer-PDF variants as their print member.
const TPlacement civiliteSansTVA[] = {{"LblCivilite", 457, 152, Ajuste, 16}};
const TDelta deltasAvoir[] = {
    {vImpression | vPdf | vImpPdf, adressesSansTVA},
    {vImpression | vPdf | vImpPdf, civiliteSansTVA},
};

// The name goes down to 6 points in the VAT print layout of the sales, in the VAT layouts of the
// grouped family and of the credit notes, but not in those on a deposit.
unsigned VariantesSixPoints(const TEditionVente& E)
{
    // TailleRaisoc tests this mask against the member's variant, so 0 keeps the name at 8 points
    // or more. Sales leave out vPdfTVA, which the grouped family and the credit notes include.
    switch (E.Membre.Genre) {
    case TGenreEdition::Avoir:
    case TGenreEdition::Regroupe:
        return vImpressionTVA | vPdfTVA | vImpPdfTVA;
    case TGenreEdition::AvoirAcompte:
    case TGenreEdition::Acompte:
        return 0;
    case TGenreEdition::Vente:
        break;
    }
    return vImpressionTVA | vImpPdfTVA;
}

// Left edge and line step of the block. The step equals the spacing of the design tops (186, 199,
// 212), which Ligne replaces on each fill.
constexpr int Gauche = 457;
constexpr int Pas = 13;

bool Rempli(const QString& Texte)
{
    return !Texte.trimmed().isEmpty();
}

// The font size of the name by its length.
void TailleRaisoc(TEditionVente& E)
{
    auto* raisoc = E.C<TQRDBText>("LblRaisoc");
    const int n = int(E.Document("CLI_RAISOC").size());
    if (raisoc == nullptr || n == 0)
        return;
    const bool sixPoints = (E.Membre.Variante & VariantesSixPoints(E)) != 0;
    // Longer names get smaller type: 22 characters give 9 points, 40 give 8, and 60 give 6 when
    // the variant allows it, 8 otherwise.
    const int points = n <= 5 ? 13 : n <= 10 ? 12 : n <= 15 ? 11 : n <= 20 ? 10 : n <= 25 ? 9 : n <= 50 || !sixPoints ? 8 : 6;
    raisoc->SetFontSize(points);
}

void PlacerCivilite(TEditionVente& E)
{
    auto* raisoc = E.C<TQRDBText>("LblRaisoc");
    const int code = E.TblFactures.FieldByName(QStringLiteral("CIVILITE")).AsInteger();
    // Without a civility its label goes, and the name moves to the left edge and widens to use the
    // room.
    if (code == 0) {
        if (raisoc != nullptr) {
            raisoc->Left = Gauche;
            raisoc->Width = 275;
        }
        E.Supprimer("LblCivilite");
        return;
    }
    static const char* const civilites[] = {"Mle", "Mme", "M."};
    // Keeps code - 1 inside the three captions; with any other code, label and name stay as they
    // were.
    if (code < 1 || code > 3)
        return;
    auto* lbl = E.C<TQRLabel>("LblCivilite");
    if (lbl == nullptr)
        return;
    // The caption is set before Width is read, because the name starts 5 after the label's right
    // edge: a label 30 wide puts it at 457 + 30 + 5 = 492.
    lbl->SetCaption(QString::fromLatin1(civilites[code - 1]));
    lbl->Left = Gauche;
    if (raisoc != nullptr)
        raisoc->Left = lbl->Left + lbl->Width + 5;
}

// A line printed at T when its text is not blank, removed otherwise.
void Ligne(TEditionVente& E, const char* Nom, const QString& Texte, int& T)
{
    TQRPrintable* c = E.C<TQRPrintable>(Nom);
    if (c == nullptr)
        return;
    // Removal leaves T alone, so the next line moves up: from T = 173, a printed first line and a
    // blank second one put the third at 186.
    if (!Rempli(Texte)) {
        E.Supprimer(Nom);
        return;
    }
    // Left is set too, since the design puts LblPays at 385, outside the column.
    c->Left = Gauche;
    c->Top = T;
    T += Pas;
}

// A line of the document's column: the data text reads that column.
void LigneDocument(TEditionVente& E, const char* Nom, const char* Colonne, int& T)
{
    // Set on each fill because the same component shows the main or the billing column. The blank
    // test below must read that same column, or a line could be kept with nothing in it.
    if (auto* texte = E.C<TQRDBText>(Nom))
        texte->DataField = QString::fromLatin1(Colonne);
    Ligne(E, Nom, E.Document(Colonne), T);
}

// The postcode label as wide as its postcode, the town beside it, both at T.
void PlacerCPVille(TEditionVente& E, const char* CP, const char* Ville, const QString& CodePostal, int T)
{
    auto* cp = E.C<TQRPrintable>(CP);
    if (cp == nullptr)
        return;
    cp->Left = Gauche;
    cp->Top = T;
    // 57 serves up to 6 characters, then each further one adds 5: 8 characters give 67, and the
    // town starts at 457 + 67 + 3 = 527.
    cp->Width = 57 + 5 * std::max(0, int(CodePostal.size()) - 6);
    if (auto* ville = E.C<TQRPrintable>(Ville)) {
        ville->Left = cp->Left + cp->Width + 3;
        ville->Top = T;
    }
}

// One shape for two uses: the document's columns of an address, and the components that print it.
// PlacerAdresse pairs them member by member.
struct TColonnesAdresse {
    const char *Adr1, *Adr2, *LieuDit, *BP, *CP, *Ville, *Pays;
};

const TColonnesAdresse Principale = {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"};
const TColonnesAdresse Facturation
    = {"CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_LIEU_DIT_FACT", "CLI_BP_FACT", "CLI_CP_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT"};
const TColonnesAdresse LignesEnvoi = {"LblAdr1", "LblAdr2", "LblLieuDit", "LblBP", "LblCP", "LblVille", "LblPays"};
const TColonnesAdresse LignesSiege = {"LblAdr1Siege", "LblAdr2Siege", "LblLieuDitSiege", "LblBPSiege", "LblCPSiege", "LblVilleSiege", "LblPaysSiege"};

// One address from T down; the postcode and town line always prints.
void PlacerAdresse(TEditionVente& E, const TColonnesAdresse& Lignes, const TColonnesAdresse& Colonnes, int& T)
{
    LigneDocument(E, Lignes.Adr1, Colonnes.Adr1, T);
    LigneDocument(E, Lignes.Adr2, Colonnes.Adr2, T);
    LigneDocument(E, Lignes.LieuDit, Colonnes.LieuDit, T);
    LigneDocument(E, Lignes.BP, Colonnes.BP, T);
    // Postcode and town bypass LigneDocument, which would remove them when blank, so their columns
    // are set here and the step below is always taken.
    for (const auto& [nom, colonne] : {std::pair{Lignes.CP, Colonnes.CP}, std::pair{Lignes.Ville, Colonnes.Ville}})
        if (auto* texte = E.C<TQRDBText>(nom))
            texte->DataField = QString::fromLatin1(colonne);
    PlacerCPVille(E, Lignes.CP, Lignes.Ville, E.Document(Colonnes.CP), T);
    T += Pas;
    LigneDocument(E, Lignes.Pays, Colonnes.Pays, T);
}

// The address lines from T down; T ends 13 below the last line printed.
void PositionnerAdrClient(TEditionVente& E, int& T)
{
    // With a billing address, that one takes the top lines and the main address goes under the
    // head-office caption; without it, the main address takes the top lines.
    const bool facturation = E.TblFactures.FieldByName(QStringLiteral("CLI_ADR_FACT")).AsInteger() != 0;
    if (!facturation)
        E.Supprimer("LblAdrPrincipale");
    // A missing or empty customer query gives a blank number, so Ligne removes the component and
    // no field is read without a row.
    if (E.Membre.AvecTVA())
        Ligne(E, "LblCliNumTVAIntra",
            E.QrClient == nullptr || E.QrClient->IsEmpty() ? QString() : E.QrClient->FieldByName(QStringLiteral("NUM_TVA_INTRA")).AsString(), T);
    PlacerAdresse(E, LignesEnvoi, facturation ? Facturation : Principale, T);
    if (auto* regle = E.C<TQRPrintable>("LigneVerticalAdr"))
        regle->Height = T - regle->Top;
    if (!facturation) {
        for (const char* nom : {"LblAdresseSiege", LignesSiege.Adr1, LignesSiege.Adr2, LignesSiege.LieuDit, LignesSiege.BP, LignesSiege.CP,
                 LignesSiege.Ville, LignesSiege.Pays})
            E.Supprimer(nom);
        return;
    }
    // The head office keeps its place under the caption, however long the billing address.
    const TQRPrintable* siege = E.C<TQRPrintable>("LblAdresseSiege");
    // 285 is the caption's design top, used when the caption is not on the layout.
    T = (siege != nullptr ? siege->Top : 285) + Pas;
    PlacerAdresse(E, LignesSiege, Principale, T);
}

} // namespace

void ConstruireBlocClient(TEditionVente& E)
{
    TQRBand& bande = *E.QRBand1;
    Ajouter<TQRLabel>(bande, civilite);
    Ajouter<TQRDBText>(bande, textes);
    if (E.Membre.AvecTVA())
        Ajouter<TQRDBText>(bande, numeroTVA);
    for (const std::span<const TDessin> liste : {std::span<const TDessin>(civilite), std::span<const TDessin>(textes)}) {
        for (const TDessin& d : liste) {
            // No null test here: both lists were added just above. The VAT number below is tested,
            // as it exists only in the layouts with VAT.
            auto* c = E.C<TQRCustomLabel>(d.Nom);
            c->Color = Qt::white;
            c->FontColor = TexteBloc;
        }
    }
    for (const char* nom : {"LblCivilite", "LblRaisoc"})
        E.C<TQRCustomLabel>(nom)->FontColor = Qt::black;
    if (auto* tva = E.C<TQRCustomLabel>("LblCliNumTVAIntra")) {
        tva->Color = Qt::white;
        tva->FontColor = TexteBloc;
    }
    if (E.Membre.Genre == TGenreEdition::Regroupe)
        AppliquerDeltas(E, deltasRegroupe);
    else
        AppliquerDeltas(E, deltas, deltasAvoir, deltasAvoir);
    if (E.Membre.Genre != TGenreEdition::Vente)
        E.C<TQRLabel>("LblAdresseSiege")->SetCaption(QStringLiteral("Adresse siège social"));
}

void RemplirBlocClient(TEditionVente& E)
{
    TailleRaisoc(E);
    PlacerCivilite(E);
    int T = E.TopRaisocDessin + 20;
    PositionnerAdrClient(E, T);
    // Only a customer block that ends lower raises the limit, with 17 of margin: T = 260 turns 250
    // into 277 but leaves 262 alone. HautSousClient takes T without the margin.
    if (E.BasBlocEntreprise < T)
        E.BasBlocEntreprise = T + 17;
    E.HautSousClient = T;
}
