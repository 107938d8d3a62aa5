/*
 * Checks business rules by comparing function results with hand-worked expectations, mostly
 * through tables whose rows carry a label that is printed when a row fails. The first groups need
 * no database: due dates, period overlap, company identifiers, one-line addresses, and the colours
 * of text and buttons, the last read from rendered pixels. The remaining tests share the Regles
 * fixture, whose helpers insert invoices, deposits and receipts before a rule is called. Results
 * then come back through the return value, the shared dataset module->CdsFactValid or the scripted
 * message log. Global state such as the current year, the multi-entity flag and the application
 * palette affects results, so the order of set-up and calls matters.
 */
#include "UClassesRegles.h"

#include "Globales.h"
#include "ParametersFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Arguments run day, month, year, the reverse of QDate's constructor, so J(15, 1, 2024) is 15
// January 2024. Swapping day and month would go unnoticed for days up to 12.
QDate J(int jour, int mois, int annee)
{
    return QDate(annee, mois, jour);
}

// ---------------------------------------------------------------------------------------------
// Due dates

struct CasEcheance {
    const char* nom;
    // Kind of term: 0 is due on the document date, 1 to 3 add 30, 60 or 90 days, and 4 combines
    // the day count with the two flags. Values outside 0 to 4 are expected to give an invalid
    // QDate.
    int choix;
    // Counts only with kind 4 and only as a capital "T": move to the end of the document's month
    // first, then add the days.
    const char* finMois;
    // Also for kind 4: add the days first, then move to the end of the month reached. When both
    // flags are "T", finMois wins and no second move to a month end follows.
    const char* finMois2;
    // Used by kind 4 only; the first row passes 45 with kind 0 to show it is ignored. Negative
    // counts go back in time.
    int jours;
    QDate document;
    QDate echeance;
};

TEST(CalculDateEcheance, EachKindOfTerm)
{
    // The two month-end flags give different dates from the same start. For 15 January 2024 and 30
    // days, finMois goes to 31 January and then 30 days on to 1 March, as February has 29 days
    // that year. finMois2 goes to 14 February and then to 29 February. With 10 days, finMois lands
    // on the 10th of the next month, even when the document is dated on the last day of its month.
    const CasEcheance cas[] = {
        {"à réception", 0, "F", "F", 45, J(15, 1, 2024), J(15, 1, 2024)},
        {"30 jours", 1, "F", "F", 0, J(15, 1, 2024), J(14, 2, 2024)},
        {"60 jours", 2, "F", "F", 0, J(15, 1, 2024), J(15, 3, 2024)},
        {"90 jours sur fin novembre", 3, "F", "F", 0, J(30, 11, 2024), J(28, 2, 2025)},
        {"fin de mois + 30 jours", 4, "T", "F", 30, J(15, 1, 2024), J(1, 3, 2024)},
        {"30 jours puis fin de mois", 4, "F", "T", 30, J(15, 1, 2024), J(29, 2, 2024)},
        {"30 jours nets", 4, "F", "F", 30, J(15, 1, 2024), J(14, 2, 2024)},
        {"les deux drapeaux : fin de mois l'emporte", 4, "T", "T", 30, J(15, 1, 2024), J(1, 3, 2024)},
        {"fin de mois le 10", 4, "T", "F", 10, J(15, 1, 2024), J(10, 2, 2024)},
        {"fin de mois le 10 en décembre", 4, "T", "F", 10, J(20, 12, 2024), J(10, 1, 2025)},
        {"fin de mois le 10 le dernier jour", 4, "T", "F", 10, J(31, 1, 2024), J(10, 2, 2024)},
        {"0 jour puis fin de mois", 4, "F", "T", 0, J(15, 2, 2023), J(28, 2, 2023)},
        {"0 jour net", 4, "F", "F", 0, J(15, 1, 2024), J(15, 1, 2024)},
        {"45 jours fin de mois sur le 31", 4, "F", "T", 45, J(31, 12, 2024), J(28, 2, 2025)},
        {"drapeaux ignorés hors genre 4", 1, "T", "T", 10, J(15, 1, 2024), J(14, 2, 2024)},
        {"drapeau en minuscule ignoré", 4, "t", "F", 30, J(15, 1, 2024), J(14, 2, 2024)},
        {"jours négatifs : avant la date", 4, "F", "F", -5, J(3, 1, 2024), J(29, 12, 2023)},
        {"genre inconnu : pas d'échéance", 5, "F", "F", 30, J(15, 1, 2024), QDate()},
        {"genre négatif : pas d'échéance", -1, "F", "F", 30, J(15, 1, 2024), QDate()},
        {"pas de date de document", 1, "F", "F", 0, QDate(), QDate()},
    };
    // The first argument stays "CHQ" for every row, so these cases say nothing about its influence
    // on the result.
    for (const CasEcheance& c : cas)
        EXPECT_EQ(
            CalculDateEcheance(QStringLiteral("CHQ"), QString::fromLatin1(c.finMois), QString::fromLatin1(c.finMois2), c.document, c.jours, c.choix),
            c.echeance)
            << c.nom;
}

// ---------------------------------------------------------------------------------------------
// Period overlap

TEST(ChevauchementPeriodes, SharedDaysEndsIncluded)
{
    struct Cas {
        const char* nom;
        // Both periods include their first and last day, so 1 to 31 January and 31 January to 28
        // February overlap by one day, while a period ending on 30 January only precedes the
        // second.
        QDate d1, f1, d2, f2;
        bool chevauche;
    };
    const Cas cas[] = {
        {"se touchent un jour", J(1, 1, 2024), J(31, 1, 2024), J(31, 1, 2024), J(28, 2, 2024), true},
        {"se suivent", J(1, 1, 2024), J(30, 1, 2024), J(31, 1, 2024), J(28, 2, 2024), false},
        {"identiques", J(1, 1, 2024), J(31, 12, 2024), J(1, 1, 2024), J(31, 12, 2024), true},
        {"l'une dans l'autre", J(10, 3, 2024), J(20, 3, 2024), J(1, 1, 2024), J(31, 12, 2024), true},
        {"commence dedans, finit après", J(15, 1, 2024), J(15, 2, 2024), J(1, 1, 2024), J(31, 1, 2024), true},
        {"commence avant, finit dedans", J(15, 12, 2023), J(15, 1, 2024), J(1, 1, 2024), J(31, 1, 2024), true},
        {"séparées d'un an", J(1, 1, 2023), J(31, 12, 2023), J(1, 1, 2025), J(31, 12, 2025), false},
        {"d'un seul jour, dedans", J(5, 5, 2024), J(5, 5, 2024), J(1, 5, 2024), J(31, 5, 2024), true},
        {"d'un seul jour, à côté", J(30, 4, 2024), J(30, 4, 2024), J(1, 5, 2024), J(31, 5, 2024), false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ChevauchementPeriodes(c.d1, c.f1, c.d2, c.f2), c.chevauche) << c.nom;
        // Overlap is symmetric: swapping the two periods must not change the answer. This also
        // runs each boundary case from the other side.
        EXPECT_EQ(ChevauchementPeriodes(c.d2, c.f2, c.d1, c.f1), c.chevauche) << c.nom << " (inversées)";
    }
}

// ---------------------------------------------------------------------------------------------
// Identifiers

TEST(Identifiants, SiretSirenAndVatNumbers)
{
    struct Cas {
        const char* nom;
        // Pointer to the check under test, which lets SIRET, SIREN and VAT rows share one table
        // and one loop.
        bool (*controle)(const QString&);
        const char* numero;
        bool valide;
    };
    // Blank numbers are accepted, so these checks do not make the field mandatory. SIRET and SIREN
    // carry a Luhn digit: 73282932000074 sums to 50, a multiple of 10, while ending in 5 gives 51.
    // Fourteen zeros would pass that sum, yet must be refused. A French VAT key is (12 + 3 ×
    // (SIREN mod 97)) mod 97: 404833048 leaves 56, and 12 + 168 = 180 leaves 83. The country
    // letters do not matter here, as the XY row shows.
    const Cas cas[] = {
        {"SIRET valide", SIRETValide, "73282932000074", true},
        {"autre SIRET valide", SIRETValide, "55210055400013", true},
        {"SIRET à la clé fausse", SIRETValide, "73282932000075", false},
        {"SIRET vide", SIRETValide, "", true},
        {"SIRET de blancs", SIRETValide, "     ", true},
        {"SIRET de zéros", SIRETValide, "00000000000000", false},
        {"SIRET de 13 chiffres", SIRETValide, "7328293200007", false},
        {"SIRET en groupes", SIRETValide, "732 829 320 00074", false},
        {"SIRET avec une lettre", SIRETValide, "7328293200007A", false},
        {"SIRET suivi d'autre chose", SIRETValide, "73282932000074-X", true},
        {"SIREN valide", SIRENValide, "552100554", true},
        {"SIREN d'un SIRET", SIRENValide, "732829320", true},
        {"SIREN à la clé fausse", SIRENValide, "552100555", false},
        {"SIREN vide", SIRENValide, "", true},
        {"SIREN de blancs", SIRENValide, "   ", true},
        {"SIREN avec une lettre", SIRENValide, "55210055A", false},
        {"SIREN en groupes", SIRENValide, "552 100 554", false},
        {"SIREN trop court", SIRENValide, "55210055", false},
        {"TVA valide", NumTVAValide, "FR83404833048", true},
        {"TVA d'un autre SIREN", NumTVAValide, "FR96552100554", true},
        {"TVA du SIREN 000000000", NumTVAValide, "FR12000000000", true},
        {"TVA à la clé fausse", NumTVAValide, "FR84404833048", false},
        {"TVA de 12 caractères", NumTVAValide, "FR8340483304", false},
        {"TVA vide", NumTVAValide, "", true},
        {"TVA de blancs", NumTVAValide, "  ", true},
        {"TVA de zéros", NumTVAValide, "00000000000000", false},
        {"TVA au SIREN non numérique", NumTVAValide, "FR8340483304X", false},
        {"TVA à la clé non numérique", NumTVAValide, "FRXX404833048", false},
        {"TVA en groupes", NumTVAValide, "FR 83 404833048", false},
        {"TVA d'un autre pays : lettres non lues", NumTVAValide, "XY83404833048", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.controle(QString::fromUtf8(c.numero)), c.valide) << c.nom << " : " << c.numero;
}

TEST(Identifiants, VatKeyBelowTenIsWrittenWithTwoDigits)
{
    // SIREN 000000001: (12 + 3) mod 97 = 15; 000000030: (12 + 90) mod 97 = 5, written "05".
    EXPECT_TRUE(NumTVAValide(QStringLiteral("FR15000000001")));
    EXPECT_TRUE(NumTVAValide(QStringLiteral("FR05000000030")));
    // A blank in place of the leading zero keeps the length at 13, so the refusal must come from
    // the key itself. A lenient conversion to a number would read it as 5 and accept it.
    EXPECT_FALSE(NumTVAValide(QStringLiteral("FR5 000000030")));
}

// The refusals a card shows for a typed SIRET or VAT number; empty when accepted.
TEST(Identifiants, TypedSiretAndVatNumbersAreRefusedWithTheirReason)
{
    // The four texts are compared in full, so any change of wording or punctuation in the messages
    // shown to the user has to be repeated here.
    const QString longueur = QStringLiteral("Le numéro de SIRET doit faire 14 caractères");
    const QString siret = QStringLiteral("Le numéro de SIRET est incorrect, veuillez vérifier votre saisie.");
    const QString pays = QStringLiteral("Le numéro de TVA intracommunautaire doit commencer par le code d'un pays de l'Union européenne (FR, DE, "
                                        "BE…), veuillez vérifier votre saisie.");
    const QString tva = QStringLiteral("Le numéro de TVA intracommunautaire est incorrect, veuillez vérifier votre saisie.");
    struct Cas {
        QString (*erreur)(const QString&);
        const char* numero;
        QString attendu;
    };
    // The rows fix which reason is given. A SIRET of the wrong length gets the length message, and
    // one of 14 digits with a wrong key gets the general one. For VAT, the country prefix decides
    // first: "nonsense!" and "US123456789" get the country message, while "FR 83 404833048" begins
    // with a known code and is refused for its content. Foreign numbers follow their own format,
    // so DE with nine digits passes and DE with eight does not.
    const Cas cas[] = {
        {ErreurSIRET, "", {}},
        {ErreurSIRET, "73282932000074", {}},
        {ErreurSIRET, "12345", longueur},
        {ErreurSIRET, "73282932000075", siret},
        {ErreurNumTVAIntra, "", {}},
        {ErreurNumTVAIntra, "FR83404833048", {}},
        {ErreurNumTVAIntra, "DE123456789", {}},
        {ErreurNumTVAIntra, "BE0123456789", {}},
        {ErreurNumTVAIntra, "NL123456789B01", {}},
        {ErreurNumTVAIntra, "nonsense!", pays},
        {ErreurNumTVAIntra, "US123456789", pays},
        {ErreurNumTVAIntra, "FR84404833048", tva},
        {ErreurNumTVAIntra, "DE12345678", tva},
        {ErreurNumTVAIntra, "DE12345678!", tva},
        {ErreurNumTVAIntra, "FR 83 404833048", tva},
    };
    // Converting both sides to std::string makes a failure print the messages as readable text.
    for (const Cas& c : cas)
        EXPECT_EQ(c.erreur(QString::fromUtf8(c.numero)).toStdString(), c.attendu.toStdString()) << c.numero;
}

// ---------------------------------------------------------------------------------------------
// One-line address

TEST(FormatageAdresseChaine, EmptyPartsVanishAndEveryDotBecomesABlank)
{
    struct Cas {
        const char* nom;
        const char* adr1;
        const char* adr2;
        const char* lieuDit;
        const char* bp;
        const char* cp;
        const char* ville;
        const char* attendu;
    };
    // Expected strings fix the order of the steps. Dots turn into blanks before each part is
    // trimmed, so "12 av." followed by "Bât. B" gives "12 av Bât  B", with one blank after "av"
    // and two inside the second part. Parts left empty add no separator. With no first line, the
    // blank that precedes the second part remains, hence the leading blank in the last row.
    const Cas cas[] = {
        {"rue seule", "12 rue Haute", "", "", "", "75001", "Paris", "12 rue Haute - 75001 Paris"},
        {"tout rempli", "12 rue Haute", "Bât B", "Les Prés", "BP 5", "75001", "Paris", "12 rue Haute Bât B Les Prés BP 5 - 75001 Paris"},
        {"parties entourées de blancs", "  12 rue Haute ", " ", "  Les Prés", "", " 75001 ", " Paris  ", "12 rue Haute Les Prés - 75001 Paris"},
        {"points tapés dans les parties", "12 av. Foch", "", "", "B.P. 5", "75016", "Paris", "12 av  Foch B P  5 - 75016 Paris"},
        {"point en fin de partie", "12 av.", "Bât. B", "", "", "75016", "Paris", "12 av Bât  B - 75016 Paris"},
        {"lieu-dit et boîte postale", "Ferme du Moulin", "", "Le Bourg", "BP 12", "19000", "Tulle", "Ferme du Moulin Le Bourg BP 12 - 19000 Tulle"},
        {"sans première ligne", "", "Bât. B", "", "", "75001", "Paris", " Bât  B - 75001 Paris"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormatageAdresseChaine(QString::fromUtf8(c.adr1), QString::fromUtf8(c.adr2), QString::fromUtf8(c.lieuDit), QString::fromUtf8(c.bp),
                      QString::fromUtf8(c.cp), QString::fromUtf8(c.ville)),
            QString::fromUtf8(c.attendu))
            << c.nom;
}

// ---------------------------------------------------------------------------------------------
// Colours

constexpr TColor Rgb(int r, int g, int b)
{
    // TColor keeps red in the lowest byte, then green, then blue, so Rgb(204, 192, 0) is 204 + 192
    // × 256 = 49356. Each component must stay within 0 to 255 or it spills into its neighbour.
    return TColor(r | (g << 8) | (b << 16));
}

TEST(CouleurTexteSurFond, DarkTextOnLightRedGreenBandsWhiteOtherwise)
{
    // Black here stands for the application's window text colour, so the dark rows hold only while
    // the palette has black window text.
    const TColor texteFenetre = Rgb(0, 0, 0);
    const TColor blanc = Rgb(255, 255, 255);
    struct Cas {
        const char* nom;
        TColor fond;
        TColor texte;
    };
    // Dark text needs red of at least 204 and green of at least 192 together; blue has no
    // influence. The rows sit on both sides of each limit: green 191 or red 203 gives white even
    // with the other two components at 255. The value 12639424 unpacks to 192, 220, 192, so its
    // red is too low.
    const Cas cas[] = {
        {"jaune foncé CC C0", Rgb(204, 192, 0), texteFenetre},
        {"cyan clair D0 FF", Rgb(208, 255, 255), texteFenetre},
        {"gris clair F0", Rgb(240, 240, 240), texteFenetre},
        {"blanc", Rgb(255, 255, 255), texteFenetre},
        {"jaune", Rgb(255, 255, 0), texteFenetre},
        {"vert sous C0", Rgb(255, 191, 255), blanc},
        {"rouge sous CC", Rgb(203, 255, 255), blanc},
        {"couleur d'accent", 1330408, blanc},
        {"noir", Rgb(0, 0, 0), blanc},
        {"bleu pur", Rgb(0, 0, 255), blanc},
        {"vert monnaie", 12639424, blanc},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouleurTexteSurFond(c.fond), c.texte) << c.nom;
}

TEST(CouleurTexteSurFond, DarkTextIsTheSystemWindowTextColour)
{
    // The palette belongs to the whole application, so it is saved here and put back before the
    // expectations run. Otherwise later colour tests would see the changed window text.
    const QPalette avant = QGuiApplication::palette();
    QPalette palette = avant;
    palette.setColor(QPalette::WindowText, QColor(10, 20, 30));
    QGuiApplication::setPalette(palette);
    const TColor sombre = CouleurTexteSurFond(Rgb(255, 255, 255));
    // Taken under the same changed palette, to show that the light text is a fixed white and does
    // not follow the system colours.
    const TColor surFonce = CouleurTexteSurFond(Rgb(20, 20, 20));
    QGuiApplication::setPalette(avant);
    EXPECT_EQ(sombre, Rgb(10, 20, 30));
    EXPECT_EQ(surFonce, Rgb(255, 255, 255));
}

QColor EnQColor(TColor c)
{
    // Reverses the packing done by Rgb, so a pixel read from an image can be compared with a
    // TColor.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// What the user sees of a button: its fill inside the border, its outer border, and whether some
// pixel of the caption is painted exactly in the expected colour.
struct Rendu {
    QColor fond;
    QColor bord;
    bool legende;
};

Rendu Dessiner(QPushButton& bouton, const QColor& legende)
{
    // Paints the widget off screen, style sheet included, so the tests check the resulting pixels
    // and not the style text.
    const QImage image = bouton.grab().toImage();
    bool trouve = false;
    // Glyph edges are blended with the background, so one exact match is enough, and the search
    // stops there.
    for (int y = 0; y < image.height() && !trouve; ++y)
        for (int x = 0; x < image.width() && !trouve; ++x)
            trouve = image.pixelColor(x, y) == legende;
    // Both samples are taken at mid-height, away from the corners: x = 0 falls on the outer
    // border, x = 4 on the fill just inside it.
    return {image.pixelColor(4, image.height() / 2), image.pixelColor(0, image.height() / 2), trouve};
}

QPushButton* NouveauBouton(QWidget& parent)
{
    // The parent widget owns the button, so it is destroyed with the window and callers must not
    // delete it.
    auto* bouton = new QPushButton(QStringLiteral("WWW Valider"), &parent);
    QFont police = bouton->font();
    // Large bold letters have strokes thick enough to hold pixels in the pure text colour. With a
    // small font, blending could leave no exact match for Dessiner.
    police.setPixelSize(24);
    police.setBold(true);
    bouton->setFont(police);
    // A fixed, wide geometry leaves room around the centred caption, so the fill sample near the
    // left edge does not hit a letter.
    bouton->setGeometry(0, 0, 260, 44);
    return bouton;
}

TEST(CouleurBoutonSurvol, FilledColoursPaintTheWholeButtonWithAWhiteCaption)
{
    const QColor blanc(255, 255, 255);
    // For these values, fill and border must both equal the colour passed in. A new window for
    // each turn keeps styling from one colour out of the next.
    for (const TColor couleur : {1330408, 7160075, 6684677, 4328, 16357911, 32768, 12639424}) {
        QWidget fenetre;
        QPushButton* bouton = NouveauBouton(fenetre);
        CouleurBoutonSurvol(bouton, couleur);
        const Rendu r = Dessiner(*bouton, blanc);
        EXPECT_EQ(r.fond, EnQColor(couleur)) << couleur;
        EXPECT_EQ(r.bord, EnQColor(couleur)) << couleur;
        EXPECT_TRUE(r.legende) << couleur;
    }
}

TEST(CouleurBoutonSurvol, OtherColoursGiveAWhiteButtonOutlinedInThem)
{
    // Caption colour expected on the outlined buttons, whatever the outline colour is.
    const QColor bleu(24, 90, 156);
    // Light grey, then a neighbour of the accent colour, which is not one of the filled ones.
    for (const TColor couleur : {14737632, 1330409, Rgb(0, 0, 0)}) {
        QWidget fenetre;
        QPushButton* bouton = NouveauBouton(fenetre);
        CouleurBoutonSurvol(bouton, couleur);
        const Rendu r = Dessiner(*bouton, bleu);
        EXPECT_EQ(r.fond, QColor(255, 255, 255)) << couleur;
        EXPECT_EQ(r.bord, EnQColor(couleur)) << couleur;
        EXPECT_TRUE(r.legende) << couleur;
    }
}

TEST(CouleurBoutonSurvol, LeavingTheButtonGivesItsRestColourBack)
{
    QWidget fenetre;
    QPushButton* bouton = NouveauBouton(fenetre);
    // The same button goes from outlined to filled and back, so each call must fully replace the
    // fill, border and caption colour left by the one before.
    CouleurBoutonSurvol(bouton, 14737632);
    CouleurBoutonSurvol(bouton, 1330408);
    // 1330408 unpacks to red 232, green 76, blue 20, the values expected here.
    EXPECT_EQ(Dessiner(*bouton, QColor(255, 255, 255)).fond, QColor(232, 76, 20));
    CouleurBoutonSurvol(bouton, 14737632);
    const Rendu r = Dessiner(*bouton, QColor(24, 90, 156));
    EXPECT_EQ(r.fond, QColor(255, 255, 255));
    EXPECT_EQ(r.bord, QColor(224, 224, 224));
    EXPECT_TRUE(r.legende);
    // A null button must be tolerated; there is nothing to compare, and the test passes if the
    // call returns.
    CouleurBoutonSurvol(nullptr, 1330408);
}

// ---------------------------------------------------------------------------------------------
// Database rules

struct Regles : ParametersFixture {
    void SetUp() override
    {
        // The base set-up runs first, then the current year is set. The year is a global that some
        // tests change, so each test has to start again from year 1.
        ParametersFixture::SetUp();
        IdExerciceCourant = 1;
    }

    // The defaults describe an invoice of year 1 that is not validated, cancelled or paid, so a
    // test spells out only what differs. Values are given by position: {"FA0005", "F", 1, "", "T"}
    // is a cancelled invoice. Reordering the fields would silently change the meaning of those
    // lists.
    struct Facture {
        const char* num;
        const char* valide = "F";
        int exercice = 1;
        const char* entite = "";
        const char* annulee = "F";
        const char* reglee = "F";
        const char* type = "FA";
    };

    // Several columns derive from the last two characters of the number, which should be digits:
    // FA0003 gets client code C03 and the date 1 February 2024 plus 3 days, 4 February. Tests rely
    // on this to predict field values without passing them.
    void facture(const Facture& f)
    {
        const QString num = QString::fromUtf8(f.num);
        base().ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_REF, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE,"
                                      " DF_ANNULEE, DF_REGLEE, ID_EXERCICE, ENTITE_RAISOC)"
                                      " VALUES (:N, :T, :R, :D, :C, :S, :V, :A, :P, :E, :ENT)"),
            {{QStringLiteral("N"), num}, {QStringLiteral("T"), QString::fromUtf8(f.type)}, {QStringLiteral("R"), QStringLiteral("Réf ") + num},
                {QStringLiteral("D"), QDateTime(J(1, 2, 2024).addDays(num.right(2).toInt()), QTime(0, 0))},
                {QStringLiteral("C"), QStringLiteral("C") + num.right(2)}, {QStringLiteral("S"), QStringLiteral("Client ") + num},
                {QStringLiteral("V"), QString::fromUtf8(f.valide)}, {QStringLiteral("A"), QString::fromUtf8(f.annulee)},
                {QStringLiteral("P"), QString::fromUtf8(f.reglee)}, {QStringLiteral("E"), f.exercice},
                {QStringLiteral("ENT"), QString::fromUtf8(f.entite)}});
    }

    // Adds a deposit tied to the invoice number in facture; reglee is "T" or "F" and tells whether
    // the deposit itself has been paid.
    void acompte(const QString& num, const QString& facture, const QString& reglee)
    {
        base().ExecSQL(QStringLiteral("INSERT INTO FACTACT (DF_NUM, DF_FACT_ASS, DF_REGLEE) VALUES (:N, :F, :R)"),
            {{QStringLiteral("N"), num}, {QStringLiteral("F"), facture}, {QStringLiteral("R"), reglee}});
    }

    // Records a receipt of 100 in year 1 against an invoice of type FA. The invoice's own
    // DF_REGLEE flag is left alone, so a payment can exist on an invoice still marked unpaid.
    void recette(int id, const QString& facture)
    {
        base().ExecSQL(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, DF_NUM, RC_MONTANT)"
                                      " VALUES (1, :ID, 1, 'FA', :N, 100)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("N"), facture}});
    }

    // The numbers the validation list shows, sorted.
    QStringList liste() const
    {
        QStringList numeros;
        // The walk moves the cursor of the shared dataset and leaves it at the end, although the
        // method is const. Tests must call First or Locate before reading fields afterwards.
        TClientDataSet& cds = module->CdsFactValid;
        for (cds.First(); !cds.Eof(); cds.Next())
            numeros << cds.FieldByName(QStringLiteral("DF_NUM")).AsString();
        // Sorting makes the comparison independent of the order in which the rows were loaded.
        numeros.sort();
        return numeros;
    }
};

TEST_F(Regles, ValidationListHoldsTheYearsUnpaidInvoicesStillToValidate)
{
    // Only FA0001 and FA0003 qualify. Each of the other five breaks a single condition: already
    // validated, another year, cancelled, paid, or not of type FA. If one of them shows up in the
    // list, its number points to the condition that failed.
    facture({"FA0003"});
    facture({"FA0001"});
    facture({"FA0002", "T"});
    facture({"FA0004", "F", 2});
    facture({"FA0005", "F", 1, "", "T"});
    facture({"FA0006", "F", 1, "", "F", "T"});
    facture({"DV0007", "F", 1, "", "F", "F", "DV"});

    EXPECT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("FA0001"), QStringLiteral("FA0003")}));

    TClientDataSet& cds = module->CdsFactValid;
    // Stops the test if the row is absent, since the checks below would otherwise read another
    // row's fields.
    ASSERT_TRUE(cds.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA0003")));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("DF_REF")).AsString(), QStringLiteral("Réf FA0003"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date(), J(4, 2, 2024));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CLI_CODE")).AsString(), QStringLiteral("C03"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), QStringLiteral("Client FA0003"));
    // Rows arrive unselected, and FACTURER_TTC is left null by the load.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("SELECTION")).AsString(), QStringLiteral("F"));
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("FACTURER_TTC")).IsNull());

    // Another year with nothing to validate: the list empties and says so.
    IdExerciceCourant = 3;
    EXPECT_FALSE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    EXPECT_TRUE(liste().isEmpty());
}

TEST_F(Regles, ValidationListByEntityWhenSeveralAreKept)
{
    // The apostrophe is deliberate in effect: the entity name must reach the query intact, as a
    // quote inside it would break a filter built by plain concatenation.
    facture({"FA0001", "F", 1, "L'Atelier"});
    facture({"FA0002", "F", 1, "Boutique"});
    facture({"FA0003", "F", 1, "L'Atelier"});

    ParamGeneraux->SetMultiEntites(true);
    EXPECT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    // "TOUTES" is a keyword for no entity filter, not an entity name, so the three invoices of
    // both entities come back.
    EXPECT_EQ(liste().size(), 3);
    EXPECT_TRUE(ChargerFacturesAValider(QStringLiteral("L'Atelier")));
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("FA0001"), QStringLiteral("FA0003")}));
    EXPECT_FALSE(ChargerFacturesAValider(QStringLiteral("Inconnue")));
    EXPECT_TRUE(liste().isEmpty());

    // One entity only: the entity chosen does not restrict anything.
    ParamGeneraux->SetMultiEntites(false);
    EXPECT_TRUE(ChargerFacturesAValider(QStringLiteral("Boutique")));
    EXPECT_EQ(liste().size(), 3);
}

TEST_F(Regles, DevalidationOffersOnlyValidatedInvoicesWithNothingPaid)
{
    // FA0001 has no payment and FA0004 only an unpaid deposit, so both are offered. FA0002 is held
    // back by a receipt, FA0003 by a paid deposit, FA0005 because it is not validated, and FA0006
    // by its own paid flag.
    facture({"FA0001", "T"});
    facture({"FA0002", "T"});
    facture({"FA0003", "T"});
    facture({"FA0004", "T"});
    facture({"FA0005", "F"});
    facture({"FA0006", "T", 1, "", "F", "T"});
    recette(1, QStringLiteral("FA0002"));
    acompte(QStringLiteral("AC0001"), QStringLiteral("FA0003"), QStringLiteral("T"));
    acompte(QStringLiteral("AC0002"), QStringLiteral("FA0004"), QStringLiteral("F"));

    EXPECT_TRUE(ChargerFacturesADevalider(QStringLiteral("TOUTES")));
    EXPECT_EQ(liste(), (QStringList{QStringLiteral("FA0001"), QStringLiteral("FA0004")}));
    TClientDataSet& cds = module->CdsFactValid;
    // Needed because liste() has just left the cursor at the end. The row read next is FA0001.
    cds.First();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("SELECTION")).AsString(), QStringLiteral("F"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), QStringLiteral("Client FA0001"));
}

TEST_F(Regles, DevalidationIsFalseWhenEveryValidatedInvoiceHasAPayment)
{
    facture({"FA0001", "T", 1, "L'Atelier"});
    facture({"FA0002", "T", 1, "Boutique"});
    // The receipt touches only the first entity's invoice, so that entity has nothing to offer
    // while the other still has FA0002. A filter ignoring the entity would return true in both
    // calls.
    recette(1, QStringLiteral("FA0001"));

    ParamGeneraux->SetMultiEntites(true);
    EXPECT_FALSE(ChargerFacturesADevalider(QStringLiteral("L'Atelier")));
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_TRUE(ChargerFacturesADevalider(QStringLiteral("Boutique")));
    EXPECT_EQ(liste(), QStringList{QStringLiteral("FA0002")});
}

TEST_F(Regles, FiledVatReturnCoveringTheDateAsksBeforeRecording)
{
    // Three adjoining quarters, one per state. The first two states lead to a question; "En cours"
    // does not.
    const struct {
        int id;
        QDate debut, fin;
        const char* etat;
    } declarations[] = {
        {1, J(1, 1, 2024), J(31, 3, 2024), "Déclarée"},
        {2, J(1, 4, 2024), J(30, 6, 2024), "Déclarée et payée"},
        {3, J(1, 7, 2024), J(30, 9, 2024), "En cours"},
    };
    // Both bounds are stored as midnight, so the end date marks the start of the last day. The 31
    // March case checks that this day still counts as covered.
    for (const auto& d : declarations)
        base().ExecSQL(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT) VALUES (:ID, :D, :F, :E)"),
            {{QStringLiteral("ID"), d.id}, {QStringLiteral("D"), d.debut.startOfDay()}, {QStringLiteral("F"), d.fin.startOfDay()},
                {QStringLiteral("E"), QString::fromUtf8(d.etat)}});

    struct Cas {
        const char* nom;
        QDate date;
        bool reponse;
        // Whether the confirmation is expected to appear; when false, reponse is unused.
        bool question;
        bool resultat;
        // Expected output flag: true only when the question was asked and answered yes. Without a
        // question, recording goes ahead but this stays false.
        bool ajustement;
    };
    const Cas cas[] = {
        {"déclarée, oui", J(15, 2, 2024), true, true, true, true},
        {"déclarée, non", J(15, 2, 2024), false, true, false, false},
        {"premier jour de la période", J(1, 1, 2024), false, true, false, false},
        {"dernier jour de la période", J(31, 3, 2024), true, true, true, true},
        {"déclarée et payée", J(1, 4, 2024), true, true, true, true},
        {"en cours : pas de question", J(15, 8, 2024), false, false, true, false},
        {"aucune déclaration", J(15, 12, 2024), false, false, true, false},
        {"veille de la première période", J(31, 12, 2023), false, false, true, false},
    };
    for (const Cas& c : cas) {
        // Drops the calls logged for the previous row, so the counts below concern this row alone.
        messages.clear();
        // Only an expected question gets an answer; an unexpected one is counted below.
        if (c.question)
            messages.answer(c.reponse);
        // Starts from the opposite of the expected value, so the check fails if the function
        // leaves its output parameter unwritten.
        bool ajustement = !c.ajustement;
        EXPECT_EQ(ConfirmationValTVA(c.date, ajustement), c.resultat) << c.nom;
        EXPECT_EQ(ajustement, c.ajustement) << c.nom;
        EXPECT_EQ(messages.callsOf(Kind::ConfValidationTVA).size(), c.question ? 1u : 0u) << c.nom;
        // The total equals the number of VAT confirmations, which means no message of another kind
        // was shown.
        EXPECT_EQ(messages.calls().size(), messages.callsOf(Kind::ConfValidationTVA).size()) << c.nom;
    }
}

TEST_F(Regles, HeaderLinesCountTheFilledOnes)
{
    EXPECT_EQ(NbLignesEnteteFacture(), 0);
    struct Cas {
        QVariant l1, l2, l3;
        int attendu;
    };
    // Null and empty lines do not count, but a line holding a single blank does. The second row
    // shows that a filled line counts even when the one before it is empty.
    const Cas cas[] = {
        {QStringLiteral("SARL au capital de 1000 €"), QStringLiteral("RCS Paris"), QStringLiteral("APE 6201Z"), 3},
        {QString(), QStringLiteral("RCS Paris"), QVariant(), 1},
        {QStringLiteral(" "), QString(), QString(), 1},
        {QVariant(), QVariant(), QVariant(), 0},
    };
    for (const Cas& c : cas) {
        base().ExecSQL(QStringLiteral("DELETE FROM PREFIXE"));
        base().ExecSQL(QStringLiteral("INSERT INTO PREFIXE (ID, ENTETE_FACT_LIG1, ENTETE_FACT_LIG2, ENTETE_FACT_LIG3) VALUES (1, :A, :B, :C)"),
            {{QStringLiteral("A"), c.l1}, {QStringLiteral("B"), c.l2}, {QStringLiteral("C"), c.l3}});
        // As a layout does when it is built.
        module->QrPrefixe2.Close();
        EXPECT_EQ(NbLignesEnteteFacture(), c.attendu) << c.l1.toString().toStdString();
    }
}

TEST_F(Regles, RefreshShowsNewRowsAndStaysOnTheSameKey)
{
    facture({"FA0002"});
    facture({"FA0004"});
    facture({"FA0006"});
    TSQuery qr;
    qr.SetSQL(QStringLiteral("SELECT * FROM FACTDEV ORDER BY DF_NUM"));
    qr.Open();
    ASSERT_TRUE(qr.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA0004")));
    // Written behind the open dataset, so the new reference can appear in qr only through a fresh
    // read.
    base().ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_REF = 'changée' WHERE DF_NUM = 'FA0004'"));
    // FA0001 sorts first and pushes FA0004 from second to third place. Returning to the old record
    // number would land on FA0002, so the position has to be found again by key.
    facture({"FA0001"});

    Refreshe(qr, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    EXPECT_EQ(qr.RecordCount(), 4);
    EXPECT_EQ(qr.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA0004"));
    EXPECT_EQ(qr.FieldByName(QStringLiteral("DF_REF")).AsString(), QStringLiteral("changée"));

    // The row is gone: the dataset stays on its first row.
    base().ExecSQL(QStringLiteral("DELETE FROM FACTDEV WHERE DF_NUM = 'FA0004'"));
    Refreshe(qr, {QStringLiteral("DF_NUM")});
    EXPECT_EQ(qr.RecNo(), 1);
    EXPECT_EQ(qr.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA0001"));
}

TEST_F(Regles, RefreshWithAMissingKeyFieldRaisesAndKeepsTheRows)
{
    facture({"FA0002"});
    facture({"FA0004"});
    TSQuery qr;
    qr.SetSQL(QStringLiteral("SELECT * FROM FACTDEV ORDER BY DF_NUM"));
    qr.Open();
    // Moves to FA0004, off the first row, so that a lost position would be noticed below.
    qr.Last();
    // INCONNU is not a column of the query. The error must come before the rows are given up: the
    // dataset is expected to be still open and on the same record afterwards.
    EXPECT_THROW(Refreshe(qr, {QStringLiteral("DF_NUM"), QStringLiteral("INCONNU")}), EDatabaseError);
    EXPECT_TRUE(qr.Active());
    EXPECT_EQ(qr.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA0004"));
}

} // namespace
