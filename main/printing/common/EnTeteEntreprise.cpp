/*
 * Builds and fills the letterhead of a sales document. Construction puts the logo, two vertical
 * rules and the labels in the page header band at design values, then applies the placement tables
 * for the member at hand. Filling loads the logo first, because its height and width place the
 * name, the activity lines and the address block. From there a running top goes down by reference
 * through addresses, telephones and contacts, and ends in BasBlocEntreprise. A part without text
 * has its label removed, so later steps look labels up by name and accept a null.
 */
#include "EnTeteEntreprise.h"

#include "EditionVente.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Globales.h"
#include "LogosEntreprise.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UClassesRegles.h"

#include <QFile>

#include <cmath>

namespace {

const QColor Gris(115, 115, 115);
const QColor TexteBloc(26, 26, 26);
const QColor TexteActivite(38, 38, 38);

const TDessin logo[] = {{"AdvPicture", 48, 6, 141, 88}};
// The left rule is only a starting shape: filling moves it to 30 and stretches it along the logo
// or the activity lines. The address rule keeps its height and gets its top from TopRaisocDessin.
const TDessin regles[] = {{"LigneVerticalImg", 21, 7, 1, 65}, {"LigneVerticalAdr", 444, 144, 1, 126}};

// The design captions of the value labels never print: each label that prints gets its text.
const TDessin etiquettes[] = {
    {"LblEntRaisoc", 193, 6, Ajuste, 24, 14, Gras},
    {"LblActiviteLig1", 195, 31, Ajuste, 14, 8, Italique},
    {"LblActiviteLig2", 195, 48, Ajuste, 14, 8, Italique},
    {"LblActiviteLig3", 195, 65, Ajuste, 14, 8, Italique},
    {"LblEntAdrSiege", 162, 86, Ajuste, 16, 7, Gras | Italique, taLeftJustify, "Adresse Siège"},
    {"LblEntAdrLig1", 52, 66, 323, 14, 8},
    {"LblEntAdrLig2", 52, 86, 323, 14, 8},
    {"LblEntLieuDit", 52, 100, Ajuste, 14, 8},
    {"LblEntBP", 262, 100, Ajuste, 14, 8},
    {"LblEntCP", 53, 113, 49, 14, 8},
    {"LblEntVille", 108, 113, 212, 14, 8},
    {"LblEntAdr_Fact", 52, 158, Ajuste, 16, 7, Gras | Italique, taLeftJustify, "Adresse facturation"},
    {"LblEntAdrLig1_Fact", 52, 178, 323, 14, 7, Italique},
    {"LblEntAdrLig2_Fact", 52, 193, 323, 14, 7, Italique},
    {"LblEntLieuDit_Fact", 54, 208, Ajuste, 14, 7, Italique},
    {"LblEntBP_Fact", 124, 208, Ajuste, 14, 7, Italique},
    {"LblEntCP_Fact", 54, 226, 49, 14, 7, Italique},
    {"LblEntVille_Fact", 123, 225, 212, 14, 7, Italique},
    {"LblStaticTel", 53, 249, 64, 14, 8, Normal, taLeftJustify, "Téléphone : "},
    {"LblEntTelFixe", 122, 249, Ajuste, 14, 8},
    {"LblStaticFax", 202, 249, 35, 14, 8, Normal, taLeftJustify, " - Fax : "},
    {"LblEntFax", 246, 249, Ajuste, 14, 8},
    {"LblStaticPort", 52, 264, 64, 14, 8, Normal, taLeftJustify, "Portable :"},
    {"LblEntPortable", 122, 264, Ajuste, 14, 8},
    {"LblStaticCourriel", 53, 280, 64, 14, 8, Normal, taLeftJustify, "e-mail :"},
    {"LblCourriel", 122, 280, Ajuste, 14, 8},
    {"LblStaticSiteWeb", 52, 299, 64, 14, 8, Normal, taLeftJustify, "Site internet :"},
    {"LblSiteWeb", 122, 296, Ajuste, 14, 8, Souligne},
    {"LblAgrement", 53, 319, 64, 14, 8},
    {"LblNumAgrement", 122, 320, Ajuste, 14, 8},
    {"LblDateObtention", 53, 334, 64, 14, 8, Normal, taLeftJustify, "Date obtention :"},
    {"LblDateAgrement", 122, 334, Ajuste, 14, 8},
};

const TPlacement nomPdfTVA[] = {{"LblEntRaisoc", 193, 6, Ajuste, 20}};
const TPlacement nomPdf[] = {{"LblEntRaisoc", 193, 6, Ajuste, 17}};
const TPolice nom10[] = {{"LblEntRaisoc", 10}};
const TPolice policesImpPdf[] = {{"LblEntRaisoc", 10}, {"LblEntAdrLig1", 9}, {"LblEntAdrLig2", 9}, {"LblEntLieuDit", 9}, {"LblEntBP", 9},
    {"LblEntCP", 9}, {"LblEntVille", 9}, {"LblStaticTel", 9}, {"LblEntTelFixe", 9}, {"LblStaticFax", 9}, {"LblEntFax", 9}, {"LblStaticPort", 9},
    {"LblEntPortable", 9}, {"LblStaticCourriel", 9}, {"LblCourriel", 9}, {"LblStaticSiteWeb", 9}, {"LblSiteWeb", 9}};
const TPlacement logoPetit[] = {{"AdvPicture", 48, 6, 97, 94}};
const TPlacement logoImpPdfTVA[] = {{"AdvPicture", 48, 6, 94, 97}};
const TPlacement contactsLarges[] = {{"LblCourriel", 122, 280, 316, 14}, {"LblSiteWeb", 122, 296, 316, 14}};
const TPlacement telephonesFixes[] = {{"LblEntTelFixe", 122, 249, 74, 14}, {"LblEntPortable", 122, 264, 74, 14}, {"LblEntFax", 246, 249, 74, 14}};
const TPlacement regleAdrCourte[] = {{"LigneVerticalAdr", 444, 144, 1, 113}};

// A row counts for each member in its mask, so one member gathers several rows: vPdf takes nomPdf
// with nom10, logoPetit, contactsLarges and regleAdrCourte. vImpressionTVA is in no mask here and
// keeps the design values.
const TDelta deltas[] = {
    {vPdfTVA, nomPdfTVA, nom10},
    {vPdf, nomPdf, nom10},
    {vImpPdfTVA, {}, nom10},
    {vImpPdf, {}, policesImpPdf},
    {vPdfTVA | vImpression | vPdf, logoPetit},
    {vImpPdfTVA, logoImpPdfTVA},
    {vPdfTVA | vImpression | vPdf | vImpPdfTVA, contactsLarges},
    {vImpression, telephonesFixes},
    {vImpression | vPdf, regleAdrCourte},
};

// Credit notes: the name designed at 10 points, the logo at the left of the print page, the
// contacts' addresses 316 wide, the printer-PDF variants as their print member.
constexpr unsigned AvecTVAAvoir = vImpressionTVA | vPdfTVA | vImpPdfTVA;
const TPlacement nomAvoir[] = {{"LblEntRaisoc", 193, 6, Ajuste, 17}};
const TPlacement nomAvoirTVA[] = {{"LblEntRaisoc", 193, 6, Ajuste, 20}};
const TPlacement logoAvoir[] = {{"AdvPicture", 27, 6, 141, 88}};
const TPlacement logoAvoirPdf[] = {{"AdvPicture", 20, 6, 141, 88}};
// The PDF credit note on a deposit with VAT keeps its activity lines at their design widths.
const TPlacement activitesFixes[]
    = {{"LblActiviteLig1", 195, 31, 323, 14}, {"LblActiviteLig2", 195, 48, 242, 14}, {"LblActiviteLig3", 195, 65, 242, 14}};

// Rows go from general to particular. A vPdfTVA credit note matches both the name row 17 high and
// the one 20 high, and a vPdf one matches both logo rows, so keep the narrower row after the wider
// one.
const TDelta deltasAvoir[] = {
    {TousMembres, nomAvoir, nom10},
    {AvecTVAAvoir, nomAvoirTVA},
    {TousMembres, logoAvoir},
    {vPdf, logoAvoirPdf},
    {TousMembres, contactsLarges},
};
// The grouped family: the logo at the top left corner, the name designed at 10 points and the
// activity lines under it, the contacts' addresses 316 wide but in the VAT print member, the
// telephones 74 wide in the PDF members; its printer-PDF variants print as their print member.
const TPlacement enTeteRegroupee[] = {{"AdvPicture", 35, 0, 97, 94}, {"LblEntRaisoc", 195, 6, Ajuste, 20}, {"LblActiviteLig1", 195, 22, Ajuste, 17},
    {"LblActiviteLig2", 195, 39, Ajuste, 17}, {"LblActiviteLig3", 195, 56, Ajuste, 17}, {"LblEntAdrSiege", 162, 86, Ajuste, 16}};
const TDelta deltasRegroupe[] = {
    {TousMembres, enTeteRegroupee, nom10},
    {TousMembres & ~vImpressionTVA, contactsLarges},
    {vPdfTVA | vPdf, telephonesFixes},
    {vImpression | vPdf | vImpPdf, regleAdrCourte},
};
const TDelta deltasAvoirAcompte[] = {
    {TousMembres, nomAvoir, nom10},
    {TousMembres, contactsLarges},
    {vPdfTVA, activitesFixes},
};

// The order is that of the texts in PositionnerActivite, which pairs both arrays by index and
// treats index 2 apart.
const char* const LignesActivite[] = {"LblActiviteLig1", "LblActiviteLig2", "LblActiviteLig3"};

constexpr int Pas = 13; // between two lines of the company block
constexpr int LargeurLegende = 105; // caption labels, so that every value starts at X + 108

// Reads the current row of the company query, which has to be open by then. The text comes back
// untrimmed, so the caller chooses whether blanks count: Rempli refuses them, a plain isEmpty
// accepts them.
QString Champ(const char* Nom)
{
    return MdBaseFactDev->QrEntreprise.FieldByName(QString::fromLatin1(Nom)).AsString();
}

bool Rempli(const QString& Texte)
{
    return !Texte.trimmed().isEmpty();
}

// When this holds, the name, activity lines, logo, e-mail and web address come from the entity.
// The postal addresses, telephone numbers and agreements still come from the company.
bool DocumentEntite()
{
    return ParamEntite != nullptr && ParamEntite->WTrouvee();
}

void Placer(TQRPrintable* C, int Gauche, int Haut)
{
    // A label may have been removed earlier in the pass, so null means there is nothing to place.
    if (C == nullptr)
        return;
    C->Left = Gauche;
    C->Top = Haut;
}

// The caption of a label that exists, at that place.
void Ecrire(TEditionVente& E, const char* Nom, const QString& Texte, int Gauche, int Haut)
{
    if (auto* l = E.C<TQRLabel>(Nom)) {
        l->SetCaption(Texte);
        Placer(l, Gauche, Haut);
    }
}

// A caption label at the left edge, 105 wide, and its value beside it.
void LigneLegendee(TEditionVente& E, const char* Legende, const char* Valeur, const QString& Texte, int X, int Haut)
{
    if (auto* l = E.C<TQRLabel>(Legende)) {
        // Automatic sizing goes off first, otherwise the caption's own width could replace the
        // 105. With X at 33 the value then starts at 33 + 105 + 3 = 141, whatever the caption
        // says.
        l->SetAutoSize(false);
        l->SetBounds(X, Haut, LargeurLegende, l->Height);
    }
    Ecrire(E, Valeur, Texte, X + LargeurLegende + 3, Haut);
}

void SupprimerTous(TEditionVente& E, std::initializer_list<const char*> Noms)
{
    for (const char* nom : Noms)
        E.Supprimer(nom);
}

// Font size and height of the name by its length, with or without a logo alike; an empty name
// keeps the design ones.
void TaillePoliceEntRaisoc(TEditionVente& E, const QString& Texte)
{
    auto* nom = E.C<TQRLabel>("LblEntRaisoc");
    if (nom == nullptr || Texte.isEmpty())
        return;
    // A name of 12 characters gets 13 points and a height of 23; beyond 25 characters it stays at
    // 10 points and 20. PositionnerActivite steps by this height, so the size has to be set before
    // the activity lines are placed.
    const int n = int(Texte.size());
    const int points = n <= 5 ? 15 : n <= 10 ? 14 : n <= 15 ? 13 : n <= 20 ? 12 : n <= 25 ? 11 : 10;
    nom->SetFontSize(points);
    nom->Height = points + 10;
}

// The words of the text that fit on one line of that width: a line of fixed width drops the rest.
QString MotsTenant(const QString& Texte, const QFont& Police, int Largeur)
{
    // Words are added one by one and the candidate line is measured each time. The first word is
    // kept even when it is wider than the line, so a text never vanishes whole. Leading blanks are
    // dropped, since an empty piece leaves the line empty; doubled blanks inside the text stay.
    QString ligne;
    for (const QString& mot : Texte.split(QLatin1Char(' '))) {
        const QString suite = ligne.isEmpty() ? mot : ligne + QLatin1Char(' ') + mot;
        if (!ligne.isEmpty() && TailleTexteImprime(suite, Police).width() > Largeur)
            break;
        ligne = suite;
    }
    return ligne;
}

// The activity lines from Haut down at Gauche; the next free top.
int PositionnerActivite(TEditionVente& E, int Haut, int Gauche)
{
    const bool entite = DocumentEntite();
    const TQuery& prefixes = MdBaseFactDev->QrPrefixe2;
    const QString textes[] = {
        entite ? ParamEntite->WEnteteFactLig1() : prefixes.FieldByName(QStringLiteral("ENTETE_FACT_LIG1")).AsString(),
        entite ? ParamEntite->WEnteteFactLig2() : prefixes.FieldByName(QStringLiteral("ENTETE_FACT_LIG2")).AsString(),
        entite ? ParamEntite->WEnteteFactLig3() : prefixes.FieldByName(QStringLiteral("ENTETE_FACT_LIG3")).AsString(),
    };
    // Null when the name label was removed; the lines then step by 16 from the start, as there is
    // no name to clear.
    const TQRLabel* nom = E.C<TQRLabel>("LblEntRaisoc");
    int p = Haut;
    bool precedentes = true; // every line above printed
    bool premiere = true;
    // Without the name, the grouped family's third line does not move the running top.
    const bool troisiemeFixe = nom == nullptr && E.Membre.Genre == TGenreEdition::Regroupe;
    // With Haut at 7 and a name 23 high, three filled lines stand at 30, 46 and 62 and the result
    // is 78. In a sales member without the second line, the third stands at 30 + 23 = 53 and the
    // result is 69.
    for (int i = 0; i < 3; ++i) {
        if (!Rempli(textes[i])) {
            E.Supprimer(LignesActivite[i]);
            // Stays false for the rest of the loop. If the first line is missing in a sales
            // member, the second and the third both step by the name's height.
            precedentes = false;
            continue;
        }
        // Under the name the first line steps by the name's height, the next ones by 16; a sales
        // or grouped line after a missing one steps by the name's height again.
        const bool apresManque = E.Membre.Ventes() && !precedentes;
        const int haut = p + (nom != nullptr && (premiere || apresManque) ? nom->Height : 16);
        // When the third line is held fixed it still prints at its own top, but the returned top
        // is counted from the line before it.
        if (i < 2 || !troisiemeFixe)
            p = haut;
        premiere = false;
        const TQRLabel* l = E.C<TQRLabel>(LignesActivite[i]);
        // A label that sizes itself takes the whole text; one of fixed width gets just the words
        // that fit, measured in its own font.
        Ecrire(E, LignesActivite[i], l != nullptr && !l->AutoSize() ? MotsTenant(textes[i], l->Font(), l->Width) : textes[i], Gauche, haut);
    }
    // Without any activity line this is Haut + 16, so the caller still gets a top below its start.
    return p + 16;
}

// One shape serves for label names and for column names: PlacerAdresse pairs the two by field. The
// values are given by position, so the order of the fields matters in the four tables below.
struct TLignesAdresse {
    const char *Adr1, *Adr2, *LieuDit, *BP, *CP, *Ville;
};

const TLignesAdresse Siege = {"LblEntAdrLig1", "LblEntAdrLig2", "LblEntLieuDit", "LblEntBP", "LblEntCP", "LblEntVille"};
const TLignesAdresse Facturation
    = {"LblEntAdrLig1_Fact", "LblEntAdrLig2_Fact", "LblEntLieuDit_Fact", "LblEntBP_Fact", "LblEntCP_Fact", "LblEntVille_Fact"};
const TLignesAdresse ChampsSiege = {"ENT_ADR1", "ENT_ADR2", "ENT_LIEU_DIT", "ENT_BP", "ENT_CP", "ENT_VILLE"};
const TLignesAdresse ChampsFacturation
    = {"ENT_ADR_1_FACT", "ENT_ADR_2_FACT", "ENT_LIEU_DIT_FACT", "ENT_ADR_BP_FACT", "ENT_ADR_CP_FACT", "ENT_ADR_VILLE_FACT"};

// One address from y down, 13 a line, each empty part removing its label.
void PlacerAdresse(TEditionVente& E, const TLignesAdresse& L, const TLignesAdresse& Champs, int X, int& y, bool Complete)
{
    // The top moves down only for a part with text, so a missing part leaves no gap in the
    // address.
    const auto ligne = [&](const char* Nom, const char* ChampTexte) {
        const QString texte = Champ(ChampTexte);
        if (!Rempli(texte)) {
            E.Supprimer(Nom);
            return;
        }
        Ecrire(E, Nom, texte, X, y);
        y += Pas;
    };
    ligne(L.Adr1, Champs.Adr1);
    ligne(L.Adr2, Champs.Adr2);

    const QString bp = Champ(Champs.BP);
    bool bpPlace = false;
    const QString lieuDit = Champ(Champs.LieuDit);
    if (Rempli(lieuDit)) {
        Ecrire(E, L.LieuDit, lieuDit, X, y);
        // Complete is worked out from the company's main address and contacts, and applies to the
        // billing address as well. When it is false, the BP takes a line of its own further down.
        if (Complete && Rempli(bp)) {
            // The locality's caption is written before this, because the BP starts from where that
            // label ends, 3 further right.
            if (const TQRLabel* ld = E.C<TQRLabel>(L.LieuDit))
                Ecrire(E, L.BP, QStringLiteral(" - ") + bp, ld->Left + ld->Width + 3, y);
            bpPlace = true;
        }
        y += Pas;
    } else {
        E.Supprimer(L.LieuDit);
    }
    // Reached without a locality, or with an incomplete address; an empty BP has its label removed
    // here.
    if (!bpPlace)
        ligne(L.BP, Champs.BP);

    ligne(L.CP, Champs.CP);
    const QString ville = Champ(Champs.Ville);
    // The city shares the line of the postcode, whose top is read back from the label because y
    // has already moved past it. A postcode label 49 wide at 33 puts the city at 33 + 49 + 3 = 85.
    // If the postcode was removed, the city takes its own line at the left edge and moves y
    // itself.
    if (!Rempli(ville)) {
        E.Supprimer(L.Ville);
    } else if (const TQRLabel* cp = E.C<TQRLabel>(L.CP)) {
        Ecrire(E, L.Ville, ville, cp->Left + cp->Width + 3, cp->Top);
    } else {
        Ecrire(E, L.Ville, ville, X, y);
        y += Pas;
    }
}

void PlacerTelephones(TEditionVente& E, int X, int& y)
{
    // The line stands 7 below the addresses. The final step of 20 is this gap plus one line of 13;
    // with neither telephone nor fax just the gap of 7 remains.
    const int y1 = y + 7;
    const QString fax = Champ("ENT_FAX");
    bool imprimee = false;
    if (Rempli(Champ("ENT_TEL"))) {
        LigneLegendee(E, "LblStaticTel", "LblEntTelFixe", Champ("ENT_PREF_TEL") + Champ("ENT_TEL"), X, y1);
        imprimee = true;
        const TQRLabel* tel = E.C<TQRLabel>("LblEntTelFixe");
        auto* legende = E.C<TQRLabel>("LblStaticFax");
        // The fax is chained behind the telephone number, so it needs both labels to start from.
        // Its test is isEmpty, so a fax made of blanks counts as given.
        if (!fax.isEmpty() && tel != nullptr && legende != nullptr) {
            legende->SetAutoSize(false);
            // The width is measured from the caption as it stands now, so the fax words must have
            // their final text and font before this pass.
            legende->Width = TailleTexteImprime(legende->Caption(), legende->Font()).width() + 3;
            Placer(legende, tel->Left + tel->Width + 3, y1);
            Ecrire(E, "LblEntFax", Champ("ENT_PREF_FAX") + fax, legende->Left + legende->Width + 3, y1);
        } else {
            SupprimerTous(E, {"LblStaticFax", "LblEntFax"});
        }
    } else {
        // Without a telephone number the fax moves to the left edge and takes the telephone's
        // line, with the usual caption column.
        SupprimerTous(E, {"LblStaticTel", "LblEntTelFixe"});
        if (!fax.isEmpty()) {
            LigneLegendee(E, "LblStaticFax", "LblEntFax", Champ("ENT_PREF_FAX") + fax, X, y1);
            imprimee = true;
        } else {
            SupprimerTous(E, {"LblStaticFax", "LblEntFax"});
        }
    }
    y += imprimee ? 20 : 7;
}

// A contact line (mobile, e-mail, web) when its test holds, else both labels go.
void LigneContact(TEditionVente& E, const char* Legende, const char* Valeur, bool Imprimee, const QString& Texte, int X, int& y)
{
    // The test comes from the caller because a text may hold a prefix without a number, and
    // because the contacts do not treat blanks alike.
    if (!Imprimee) {
        SupprimerTous(E, {Legende, Valeur});
        return;
    }
    LigneLegendee(E, Legende, Valeur, Texte, X, y);
    y += Pas;
}

// The trainer's or the personal-services agreement lines; the bottom of the block.
int PlacerAgrement(TEditionVente& E, int X, int y)
{
    const auto agrement = [&](const char* Legende, const QString& Numero, const QDateTime& Date) {
        // The label is shared by the agreement kinds, so its caption is set again each time. An
        // invalid date gives an empty text beside its caption.
        if (auto* l = E.C<TQRLabel>("LblAgrement"))
            l->SetCaption(QString::fromUtf8(Legende));
        LigneLegendee(E, "LblAgrement", "LblNumAgrement", Numero, X, y);
        LigneLegendee(E, "LblDateObtention", "LblDateAgrement", Date.date().toString(QStringLiteral("dd/MM/yyyy")), X, y + Pas);
        return y + 2 * Pas;
    };
    // The first case that holds wins: trainer, then quality agreement, then simple declaration. A
    // trainer who also has an agreement shows the trainer's number alone.
    if (Entreprise->WEntFormateur()) {
        if (auto* l = E.C<TQRLabel>("LblAgrement")) {
            // This caption needs more than the usual 105, so it gets 185 and the value starts at X
            // + 188, with the same gap of 3. No date goes with it, hence a single line of 13.
            l->SetCaption(QStringLiteral("Formateur - N° déclaration activité : "));
            l->SetAutoSize(false);
            l->SetBounds(X, y, 185, l->Height);
        }
        Ecrire(E, "LblNumAgrement", Entreprise->WNumFormateur(), X + 188, y);
        SupprimerTous(E, {"LblDateAgrement", "LblDateObtention"});
        return y + Pas;
    }
    // Both the general agreement flag and the flag of the kind are needed; a kind ticked alone
    // prints nothing.
    if (Entreprise->WSPAgrement() && Entreprise->WSpAgrQualite())
        return agrement("Agrément N° : ", Entreprise->WSpNumAgrQualite(), Entreprise->WSpDateAgrQualite());
    if (Entreprise->WSPAgrement() && Entreprise->WSpAgrSimple())
        return agrement("Déclaration N° : ", Entreprise->WSpNumAgrSimple(), Entreprise->WSpDateAgrSimple());
    // With no agreement y comes back unchanged, so the block ends at the last contact line.
    SupprimerTous(E, {"LblAgrement", "LblNumAgrement", "LblDateAgrement", "LblDateObtention"});
    return y;
}

// The company block from Haut down, at the left edge of the rule; sets BasBlocEntreprise.
void PositionnerAdrEnt(TEditionVente& E, int Haut, bool Complete)
{
    const TQRPrintable* regle = E.C<TQRPrintable>("LigneVerticalImg");
    // Filling puts the rule at 30, so both ways give 33 and the block does not shift when the rule
    // is absent.
    const int X = regle != nullptr ? regle->Left + 3 : 33;
    Placer(E.C<TQRPrintable>("LblEntAdrSiege"), X, Haut);
    int y = Haut + Pas;
    PlacerAdresse(E, Siege, ChampsSiege, X, y, Complete);

    // Just the value "F" hides the billing address; an empty flag prints it. Its title stands 7
    // below the main address and its first line at y + 20, one line of 13 under that title.
    if (Champ("ENT_ADR_F") != QLatin1String("F")) {
        Placer(E.C<TQRPrintable>("LblEntAdr_Fact"), X, y + 7);
        int z = y + 20;
        PlacerAdresse(E, Facturation, ChampsFacturation, X, z, Complete);
        y = z;
    } else {
        SupprimerTous(
            E, {"LblEntAdr_Fact", Facturation.Adr1, Facturation.Adr2, Facturation.LieuDit, Facturation.BP, Facturation.CP, Facturation.Ville});
    }

    PlacerTelephones(E, X, y);
    const QString portable = Champ("ENT_PORTABLE");
    // The test looks at the number alone: joined to its prefix, an absent number could still look
    // filled.
    LigneContact(E, "LblStaticPort", "LblEntPortable", !portable.isEmpty(), Champ("ENT_PREF_PORT") + portable, X, y);
    const bool entite = DocumentEntite();
    const QString mail = entite ? ParamEntite->WEntMail() : Champ("ENT_MAIL");
    // An entity's e-mail made of blanks is dropped, whereas the company's is tested for emptiness
    // alone.
    LigneContact(E, "LblStaticCourriel", "LblCourriel", entite ? Rempli(mail) : !mail.isEmpty(), mail, X, y);
    const QString web = entite ? ParamEntite->WEntWeb() : Champ("ENT_WEB");
    LigneContact(E, "LblStaticSiteWeb", "LblSiteWeb", Rempli(web), web, X, y);
    E.BasBlocEntreprise = PlacerAgrement(E, X, y) + 17;
}

// Pre-printed paper without the logo.
void SupprimerLogo(TEditionVente& E)
{
    E.Supprimer("AdvPicture");
}

// Pre-printed paper without the letterhead: everything but the logo goes.
void SupprimerEnteteSociete(TEditionVente& E)
{
    // Walks the same table that created the labels, so a label added there is removed here too.
    // The address rule is not part of it and stays.
    for (const TDessin& d : etiquettes)
        E.Supprimer(d.Nom);
    E.Supprimer("LigneVerticalImg");
}

// The logo of the document's company or entity, where the settings write it; none when missing
// or unreadable.
TQRImage* ChargerLogo(TEditionVente& E)
{
    auto* image = E.C<TQRImage>("AdvPicture");
    if (image == nullptr)
        return nullptr;
    const QString fichier = DocumentEntite() ? FichierLogoEntite(ParamEntite->WEntiteRaisoc()) : FichierLogoEntreprise();
    // A missing file and a failed load end alike: the component goes, and the null result sends
    // the caller to the layout without a logo.
    if (!QFile::exists(fichier) || !image->LoadFromFile(fichier)) {
        E.Supprimer("AdvPicture");
        return nullptr;
    }
    return image;
}

bool AdresseComplete()
{
    // Telephone, mobile, e-mail and web address count as well as the postal parts. One empty web
    // address is enough to move the BP from the locality's line to its own.
    for (const char* nom :
        {"ENT_ADR1", "ENT_ADR2", "ENT_LIEU_DIT", "ENT_BP", "ENT_CP", "ENT_VILLE", "ENT_TEL", "ENT_PORTABLE", "ENT_MAIL", "ENT_WEB"})
        if (!Rempli(Champ(nom)))
            return false;
    return true;
}

} // namespace

void ConstruireEnTeteEntreprise(TEditionVente& E)
{
    TQRBand& bande = *E.QRBand1;
    Ajouter<TQRImage>(bande, logo);
    // No null test here or below: the component has just been added, so the creation must stay
    // ahead of these settings.
    auto* image = E.C<TQRImage>("AdvPicture");
    image->AutoSize = true;
    image->Center = true;
    image->Proportional = true;
    image->Stretch = E.Membre.PDF();
    Ajouter<TQRShape>(bande, regles);
    for (const char* nom : {"LigneVerticalImg", "LigneVerticalAdr"}) {
        auto* regle = E.C<TQRShape>(nom);
        regle->Shape = qrsVertLine;
        regle->Pen = QPen(Gris, 1);
    }
    Ajouter<TQRLabel>(bande, etiquettes);
    for (const TDessin& d : etiquettes) {
        auto* l = E.C<TQRLabel>(d.Nom);
        l->Color = Qt::white;
        l->FontColor = TexteBloc;
    }
    // These colours come after the loop, which has given the common one to each label.
    E.C<TQRLabel>("LblEntRaisoc")->FontColor = Qt::black;
    for (const char* nom : LignesActivite)
        E.C<TQRLabel>(nom)->FontColor = TexteActivite;
    E.C<TQRLabel>("LblCourriel")->FontColor = Qt::blue;
    E.C<TQRLabel>("LblSiteWeb")->FontColor = Qt::blue;
    // The tables apply to components by name, so they come last, once all of them exist. The
    // grouped family has one table of its own; the other kinds pass theirs together.
    if (E.Membre.Genre == TGenreEdition::Regroupe)
        AppliquerDeltas(E, deltasRegroupe);
    else
        AppliquerDeltas(E, deltas, deltasAvoir, deltasAvoirAcompte);
}

void RemplirEnTeteEntreprise(TEditionVente& E)
{
    // The PDF members have no pre-printed paper: they print the logo and the block always.
    const bool papier = E.Membre.Impression();
    // Stays null whether the settings drop the logo or the file fails, and the layout below
    // depends on this alone.
    const TQRImage* image = nullptr;
    if (papier && !ParamEdt->WLogoEntreprise())
        SupprimerLogo(E);
    else
        image = ChargerLogo(E);

    if (papier && !ParamEdt->WBlockAdresse()) {
        SupprimerEnteteSociete(E);
    } else {
        const int n = NbLignesEnteteFacture();
        const bool complete = AdresseComplete();
        const QString nom = DocumentEntite() ? ParamEntite->WEntiteRaisoc() : Champ("ENT_RAISOC");
        auto* regle = E.C<TQRShape>("LigneVerticalImg");
        auto* lblNom = E.C<TQRLabel>("LblEntRaisoc");
        if (image != nullptr) {
            const int h = image->Height;
            // A logo 141 wide at 40 puts the name and the activity lines at 40 + 141 + 20 = 201.
            const int gauche = 40 + image->Width + 20;
            E.C<TQRImage>("AdvPicture")->Left = 40;
            E.C<TQRImage>("AdvPicture")->Top = 10;
            // The rule overshoots the logo by 5 at each end: the logo runs from 10 to 10 + h, the
            // rule from 5 to 15 + h.
            if (regle != nullptr)
                regle->SetBounds(30, 5, regle->Width, h + 10);
            if (lblNom != nullptr) {
                // Centred beside the logo, halves to the even pixel: the name takes the text
                // height of 15, each activity line that of 12 and 3 between.
                const int haut = 10 + int(std::nearbyint((h - TabHauteurs[5] - n * (TabHauteurs[3] + 3)) / 2.0));
                // For a logo 88 high and two activity lines, (88 - 15 - 30) / 2 = 21.5 is taken to
                // 22, so the name stands at 32.
                Placer(lblNom, gauche, haut);
                lblNom->SetCaption(nom);
                TaillePoliceEntRaisoc(E, nom);
                PositionnerActivite(E, haut, gauche);
            } else {
                PositionnerActivite(E, 7, gauche);
            }
            // The block starts 29 under the logo, at 127 for a height of 88. The bottom of the
            // activity lines is not used here, as they are centred on the logo.
            PositionnerAdrEnt(E, 10 + h + 29, complete);
        } else {
            if (regle != nullptr)
                Placer(regle, 30, 5);
            const int gauche = regle != nullptr ? regle->Left + 10 : 33;
            if (lblNom != nullptr) {
                Placer(lblNom, gauche, 7);
                lblNom->SetCaption(nom);
                TaillePoliceEntRaisoc(E, nom);
            }
            // With a name 23 high and three activity lines, PositionnerActivite returns 78, so the
            // address block starts at 95 and the rule is 88 high, from 5 to 93.
            const int bas = PositionnerActivite(E, 7, gauche) + 17;
            if (regle != nullptr)
                regle->Height = bas - 7;
            PositionnerAdrEnt(E, bas, complete);
        }
    }

    // Runs even when the letterhead was removed, since this rule survives that step.
    if (auto* regle = E.C<TQRPrintable>("LigneVerticalAdr")) {
        regle->Left = 444;
        regle->Top = E.TopRaisocDessin - 10;
    }
}
