/*
 * Builds, fills, colours or removes the bank details in the recap band of a sales layout. Members
 * with VAT carry one line of text, the others a table that shows either the RIB or the IBAN and
 * BIC. BanqueAImprimer settles whether an account is printed and stores it in the layout;
 * RemplirBanque reads it from there, so it has to come after that and after ConstruireBanque,
 * which creates the components. Components are found by name, so the names in the tables and in
 * the functions must agree.
 */
#include "Banque.h"

#include "ComposantsEdition.h"
#include "CouleursEdition.h"
#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Placement.h"

namespace {

const TDessin ligne[] = {{"LblRIBIBAN", 0, 314, 730, 16, 6}};
const TPolice ligneParPdf[] = {{"LblRIBIBAN", 7}};
// On paper the line keeps the 6 points it is drawn with; the two PDF members with VAT take 7.
const TDelta deltasLigne[] = {{vPdfTVA | vImpPdfTVA, {}, ligneParPdf}};
// The grouped layouts start the line at 7, in 7 points in every member.
const TPlacement ligneRegroupe[] = {{"LblRIBIBAN", 7, 314, 730, 16}};
const TDelta deltasLigneRegroupe[] = {{vImpressionTVA | vPdfTVA | vImpPdfTVA, ligneRegroupe, ligneParPdf}};

// The table: a title row, a row of captions and a row of values, each a box under its labels.
const TDessin cadreTable[] = {{"QRShapeRIB", 8, 113, 446, 76}};
// The rows are one unit apart and one unit inside the frame: 114 + 22 = 136 and the next box
// starts at 137; the last ends at 163 + 25 = 188, the frame at 113 + 76 = 189.
const TDessin boitesTable[] = {{"QRPDFRIB", 9, 114, 444, 22}, {"QRPDFEnteteBanque", 9, 137, 444, 25}, {"QRPDFBanque", 9, 163, 444, 25}};
// RemplirTable takes the left edge of its IBAN column from the second entry, LblBanque, so the
// order of the first two matters.
const TDessin legendesTable[] = {{"LblRIB", 9, 117, 444, 17, 10, Gras, taCenter, ""}, {"LblBanque", 14, 140, 53, 17, 10, Gras, taCenter, "Banque"},
    {"LblGuichet", 71, 140, 53, 17, 10, Gras, taCenter, "Guichet"}, {"LblNumCompte", 129, 140, 93, 17, 10, Gras, taCenter, "N° Compte"},
    {"LblCle", 228, 140, 29, 17, 10, Gras, taCenter, "Clé"}, {"LblDomici", 261, 140, 186, 17, 10, Gras, taCenter, "Domiciliation"}};
// The values repeat the left edges and widths of their captions, 26 units lower.
const TDessin valeursTable[] = {{"LblRbaBanque", 14, 166, 53, 17, 10, Normal, taCenter, ""},
    {"LblRbaGuichet", 71, 166, 53, 17, 10, Normal, taCenter, ""}, {"LblRbaCompte", 129, 166, 93, 17, 10, Normal, taCenter, ""},
    {"LblRbaCle", 228, 166, 29, 17, 10, Normal, taCenter, ""}, {"LblRbaDomici", 261, 166, 186, 17, 10, Normal, taCenter, ""}};

// The grouped layouts' table: the title inset, the branch column one unit wider.
const TPlacement tableRegroupe[] = {{"QRPDFRIB", 9, 111, 444, 22}, {"LblRIB", 16, 114, 429, 17}, {"LblRbaGuichet", 71, 166, 54, 17}};
const TDelta deltasTableRegroupe[] = {{vImpression | vPdf | vImpPdf, tableRegroupe}};

// Together with valeurs this names the table's components except its frame; both the colouring and
// the removal rely on it, so a component added to the table belongs in one of the two.
const char* const entete[] = {"QRPDFRIB", "LblRIB", "QRPDFEnteteBanque", "LblBanque", "LblGuichet", "LblNumCompte", "LblCle", "LblDomici"};
const char* const valeurs[] = {"QRPDFBanque", "LblRbaBanque", "LblRbaGuichet", "LblRbaCompte", "LblRbaCle", "LblRbaDomici"};

// The light grey of the value rows.
const QColor GrisClair(243, 243, 244);

// The top of a component, and its bottom.
void Haut(TEditionVente& E, const char* Nom, int Top, int Height = -1)
{
    // A name without a component is passed over, and a negative height leaves the height as it is.
    if (TQRPrintable* c = E.C<TQRPrintable>(Nom)) {
        c->Top = Top;
        if (Height >= 0)
            c->Height = Height;
    }
}

int Hauteur(const TEditionVente& E, const char* Nom)
{
    const TQRPrintable* c = E.C<TQRPrintable>(Nom);
    // An absent component counts as 0, so the row below it moves up.
    return c == nullptr ? 0 : c->Height;
}

void RemplirTable(TEditionVente& E, int Haut0)
{
    const TCoordonneesBancaires& c = E.CoordonneesBancaires;
    if (ParamEdt->WImpRIBIBAN()) {
        Haut(E, "QRPDFRIB", Haut0);
        Haut(E, "LblRIB", Haut0 + 3, 17);
        Legende(E, "LblRIB", QStringLiteral("RIB - ") + c.Banque);
        // Each row starts 3 units under the one before. At the drawn heights and with Haut0 at
        // 100, the captions' box is at 100 + 22 + 3 = 125 and the values' box at 125 + 25 + 3 =
        // 153.
        const int entete = Haut0 + Hauteur(E, "QRPDFRIB") + 3;
        Haut(E, "QRPDFEnteteBanque", entete);
        for (const char* nom : {"LblBanque", "LblGuichet", "LblNumCompte", "LblCle", "LblDomici"})
            Haut(E, nom, entete + 3, 17);
        const int ligne = entete + Hauteur(E, "QRPDFEnteteBanque") + 3;
        Haut(E, "QRPDFBanque", ligne);
        const std::pair<const char*, const QString*> champs[] = {{"LblRbaBanque", &c.RbaBanque}, {"LblRbaGuichet", &c.RbaGuichet},
            {"LblRbaCompte", &c.RbaCompte}, {"LblRbaCle", &c.RbaClerib}, {"LblRbaDomici", &c.RbaDomici}};
        for (const auto& [nom, valeur] : champs) {
            Haut(E, nom, ligne + 3, 17);
            Legende(E, nom, *valeur);
        }
        return;
    }
    // IBAN and BIC: two wide columns under a row of captions, without the title.
    for (const char* nom : {"QRPDFRIB", "LblRIB", "LblNumCompte", "LblCle", "LblDomici", "LblRbaCompte", "LblRbaCle", "LblRbaDomici"})
        E.Supprimer(nom);
    // With the title gone, the captions start at Haut0 itself. The bank and branch labels that
    // remain are reused below for the IBAN and the BIC.
    Haut(E, "QRPDFEnteteBanque", Haut0);
    const int ligne = Haut0 + Hauteur(E, "QRPDFEnteteBanque") + 3;
    Haut(E, "QRPDFBanque", ligne);
    const int gauche = legendesTable[1].Left;
    // The left edge is 14, so the BIC column starts at 14 + 250 + 3 = 267 and ends at 447, where
    // the domiciliation column ended.
    const int droite = gauche + 250 + 3;
    const TPlacement iban[] = {{"LblBanque", gauche, Haut0 + 3, 250, 17}, {"LblRbaBanque", gauche, ligne + 3, 250, 17},
        {"LblGuichet", droite, Haut0 + 3, 180, 17}, {"LblRbaGuichet", droite, ligne + 3, 180, 17}};
    Placer(E, iban);
    Legende(E, "LblBanque", QStringLiteral("IBAN"));
    Legende(E, "LblRbaBanque", c.RbaIban);
    Legende(E, "LblGuichet", QStringLiteral("BIC"));
    Legende(E, "LblRbaGuichet", c.RbaBic);
}

} // namespace

QString LigneRIBIBAN(const TCoordonneesBancaires& C)
{
    const QString rib = QStringLiteral("RIB : ") + C.RbaBanque + u' ' + C.RbaGuichet + u' ' + C.RbaCompte + u' ' + C.RbaClerib;
    const QString iban = QStringLiteral("IBAN : ") + C.RbaIban + QStringLiteral(" - BIC : ") + C.RbaBic + QStringLiteral(" - ") + C.Banque;
    // The bank code stands for the whole RIB and the IBAN for its own part. With both, the two
    // texts are joined by a dash; with one, it stands alone; with neither, the line is empty.
    if (!C.RbaBanque.isEmpty())
        return C.RbaIban.isEmpty() ? rib : rib + QStringLiteral(" - ") + iban;
    return C.RbaIban.isEmpty() ? QString() : iban;
}

void ConstruireBanque(TEditionVente& E)
{
    TQRBand& recap = *E.QrRecap;
    // The two forms exclude each other, and RemplirBanque makes the same test to fill the form
    // that was created.
    if (E.Membre.AvecTVA()) {
        Ajouter<TQRLabel>(recap, ligne);
        E.C<TQRLabel>("LblRIBIBAN")->WordWrap = true;
        AppliquerDeltas(E, E.Membre.Genre == TGenreEdition::Regroupe ? std::span<const TDelta>(deltasLigneRegroupe) : deltasLigne);
        return;
    }
    Ajouter<TQRShape>(recap, cadreTable);
    Ajouter<TQRShape>(recap, boitesTable);
    Ajouter<TQRLabel>(recap, legendesTable);
    Ajouter<TQRLabel>(recap, valeursTable);
    if (E.Membre.Genre == TGenreEdition::Regroupe)
        AppliquerDeltas(E, deltasTableRegroupe);
    // Only the outer frame has a drawn border; the row boxes lose theirs and show by their fill.
    E.C<TQRShape>("QRShapeRIB")->Pen = QPen(Qt::black, 1);
    for (const TDessin& boite : boitesTable)
        E.C<TQRShape>(boite.Nom)->Pen = QPen(Qt::NoPen);
}

void ColorerTableBanque(TEditionVente& E)
{
    const QColor blanc(Qt::white);
    if (E.NoirEtBlanc) {
        // The captions are given black text explicitly, because in colour their text follows the
        // document's background.
        for (const char* nom : entete)
            Colorer(E, nom, blanc, QColor(Qt::black));
        for (const char* nom : valeurs)
            Colorer(E, nom, blanc);
        return;
    }
    for (const char* nom : entete)
        Colorer(E, nom, FondDocument(E), TexteSurFondDocument(E));
    for (const char* nom : valeurs)
        Colorer(E, nom, GrisClair);
}

void SupprimerBanque(TEditionVente& E)
{
    // The names of both forms are passed without testing which was built, so some of them have no
    // component.
    E.Supprimer("LblRIBIBAN");
    E.Supprimer("QRShapeRIB");
    for (const char* nom : entete)
        E.Supprimer(nom);
    for (const char* nom : valeurs)
        E.Supprimer(nom);
}

bool BanqueAImprimer(TEditionVente& E)
{
    // Kinds other than the deposit invoice follow the rules of FA here.
    const QString type = E.Membre.Genre == TGenreEdition::Acompte ? QStringLiteral("AC") : QStringLiteral("FA");
    const TLectureDocument document = [&E](const char* Champ) { return E.Document(Champ); };
    if (!BanqueImprimee(type, document))
        return false;
    // CompteRetenu has three states: unset while nothing is decided, then true or false. The test
    // is on its being set, so a search that found no account is not repeated at the next call.
    if (!E.CompteRetenu) {
        // The account chosen when the print was asked for takes precedence; CompteImprime is
        // consulted only without one.
        const std::optional<TCoordonneesBancaires> compte = E.Choix.Compte ? E.Choix.Compte : CompteImprime(type, document, false);
        E.CompteRetenu = compte.has_value();
        if (compte)
            E.CoordonneesBancaires = *compte;
    }
    return *E.CompteRetenu;
}

void RemplirBanque(TEditionVente& E, int Haut0)
{
    // Haut0 serves the table only; the single line stays where it was placed.
    if (E.Membre.AvecTVA())
        Legende(E, "LblRIBIBAN", LigneRIBIBAN(E.CoordonneesBancaires));
    else
        RemplirTable(E, Haut0);
}
