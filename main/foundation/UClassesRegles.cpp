/*
 * Business rules called by the sales, settings and menu code: invoice lists to validate or
 * devalidate, due dates, period overlap, address text, button and menu colours, VAT status and
 * activity kinds. The two invoice loaders share one path: they reopen a query of MdBaseFactDev,
 * empty its client dataset, copy the kept rows into it and leave the cursor on the first. They
 * therefore need MdBaseFactDev to exist, and each load replaces the previous list. The other
 * functions mostly compute from their arguments, while the VAT test reads Entreprise.
 */
#include "UClassesRegles.h"

#include "DeclarationsTVA.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UStdDate.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// Flags travel as text and are compared exactly, so an empty string or any other letter counts as
// not set.
const QString Vrai = QStringLiteral("T");
const QString Faux = QStringLiteral("F");

// What the loaders add to the designed statement of QrFactValid to keep one entity's invoices.
const QString ConditionEntite = QStringLiteral(" AND ENTITE_RAISOC = :ENTITE_RAISOC");

// Opens QrFactValid on the current fiscal year's invoices whose validation flag is DF_VALID,
// restricted to one entity when several are kept.
TSQuery& OuvrirFacturesValidation(const QString& Entite, const QString& valide)
{
    // The query object is shared and keeps its text between calls. A condition left by an earlier
    // call is cut off first, otherwise it would pile up or still filter when all entities are
    // wanted.
    TSQuery& qr = MdBaseFactDev->QrFactValid;
    const bool parEntite = ParamGeneraux != nullptr && ParamGeneraux->WMultiEntites() && Entite != QStringLiteral("TOUTES");
    QString texte = qr.SQLText();
    if (texte.endsWith(ConditionEntite))
        texte.chop(ConditionEntite.size());
    qr.Close();
    // The condition goes at the very end of the text, so the designed statement has to finish
    // inside its WHERE clause.
    qr.SetSQL(parEntite ? texte + ConditionEntite : texte);
    qr.ParamByName(QStringLiteral("DF_VALID")).SetAsString(valide);
    qr.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    // This parameter exists only when the condition was appended, hence the same test again.
    if (parEntite)
        qr.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
    qr.Open();
    return qr;
}

// The list of the validation screens, created on first use and emptied afterwards.
TClientDataSet& ListeVide()
{
    TClientDataSet& liste = MdBaseFactDev->CdsFactValid;
    // An open dataset is only emptied, which keeps its structure; a closed one has to be created
    // before rows can be appended.
    if (liste.Active())
        liste.EmptyDataSet();
    else
        liste.CreateDataSet();
    return liste;
}

// Copies the current row of qr under the same field names, so both datasets must have these five.
// Each invoice starts unticked, with SELECTION at "F".
void AjouterFacture(TClientDataSet& liste, const TQuery& qr)
{
    liste.Append();
    for (const char* nom : {"DF_NUM", "DF_REF", "DF_DATE", "CLI_CODE", "CLI_RAISOC"}) {
        const QLatin1StringView champ(nom);
        liste.FieldByName(champ).SetValue(qr.FieldByName(champ).Value());
    }
    liste.FieldByName(QStringLiteral("SELECTION")).SetAsString(Faux);
    liste.Post();
}

QDate FinDeMois(const QDate& D)
{
    return QDate(D.year(), D.month(), NbrJoursDansMois(quint16(D.month()), quint16(D.year())));
}

// The date helpers take an unsigned 16-bit count, so the sign picks the helper: -5 becomes a
// subtraction of 5. N has to stay within 65535 either way, or the cast would keep only its low 16
// bits.
QDate DecalageJours(int N, const QDate& D)
{
    return N >= 0 ? AdditionJoursDate(quint16(N), D) : SoustractionJoursDate(quint16(-N), D);
}

// Colours that fill the whole button; with any other one the button stays white and the colour
// shows only in its border.
constexpr std::array<TColor, 7> CouleursPleines{1330408, 7160075, 6684677, 4328, 16357911, 32768, 12639424};

int Rouge(TColor c)
{
    return c & 0xFF;
}
int Vert(TColor c)
{
    return (c >> 8) & 0xFF;
}
int Bleu(TColor c)
{
    return (c >> 16) & 0xFF;
}

// Style sheets want red first, while TColor keeps red in the low byte: 32768 is 0x008000, which
// gives "rgb(0, 128, 0)".
QString Css(TColor c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(Rouge(c)).arg(Vert(c)).arg(Bleu(c));
}

// Inverse of the three extractors above; the alpha channel is dropped.
TColor VersTColor(const QColor& c)
{
    return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace

bool ChargerFacturesAValider(const QString& Entite)
{
    TSQuery& qr = OuvrirFacturesValidation(Entite, Faux);
    TClientDataSet& liste = ListeVide();
    for (qr.First(); !qr.Eof(); qr.Next())
        AjouterFacture(liste, qr);
    liste.First();
    // Every row read was copied, so the query tells as well as the list whether there is anything
    // to show.
    return !qr.IsEmpty();
}

bool ChargerFacturesADevalider(const QString& Entite)
{
    TSQuery& qr = OuvrirFacturesValidation(Entite, Vrai);
    TClientDataSet& liste = ListeVide();
    TSQuery& acomptesPayes = MdBaseFactDev->QrFactValidAcpt;
    TSQuery& recettes = MdBaseFactDev->QrDeValidRec;
    // An invoice already paid in part, by a deposit or a receipt, keeps its validation.
    for (qr.First(); !qr.Eof(); qr.Next()) {
        const QString numero = qr.FieldByName(QStringLiteral("DF_NUM")).AsString();
        // Closed and reopened for each invoice so that the new number takes effect. The receipts
        // are queried only when no paid deposit has already ruled the invoice out.
        acomptesPayes.Close();
        acomptesPayes.ParamByName(QStringLiteral("DF_FACT_ASS")).SetAsString(numero);
        acomptesPayes.Open();
        if (!acomptesPayes.IsEmpty())
            continue;
        recettes.Close();
        recettes.ParamByName(QStringLiteral("DF_NUM")).SetAsString(numero);
        recettes.Open();
        if (!recettes.IsEmpty())
            continue;
        AjouterFacture(liste, qr);
    }
    liste.First();
    // The list is tested here, not the query: the query may have returned rows that were all
    // skipped.
    return !liste.IsEmpty();
}

bool ConfirmationValTVA(const QDate& Date_Facture, bool& Ajustement)
{
    return ConfirmationDeclarationsTVA(MdBaseFactDev->QrRechDecla, Date_Facture, Ajustement);
}

// Choix 0 to 3 give 0, 30, 60 or 90 days and ignore NbJours and both month-end flags, which count
// only for choice 4. An invalid date or an unknown choice gives a null QDate, which callers must
// be ready for.
QDate CalculDateEcheance(const QString&, const QString& FIN_MOIS, const QString& FIN_MOIS_2, const QDate& DateDocument, int NbJours, int Choix)
{
    if (!DateDocument.isValid())
        return {};
    switch (Choix) {
    case 0:
        return DateDocument;
    case 1:
        return DecalageJours(30, DateDocument);
    case 2:
        return DecalageJours(60, DateDocument);
    case 3:
        return DecalageJours(90, DateDocument);
    case 4:
        // The order of the two steps matters. For 15 January 2023 and 30 days, FIN_MOIS goes to 31
        // January, then to 2 March; FIN_MOIS_2 goes to 14 February, then to 28 February. When both
        // are set, FIN_MOIS wins.
        if (FIN_MOIS == Vrai)
            return DecalageJours(NbJours, FinDeMois(DateDocument));
        if (FIN_MOIS_2 == Vrai)
            return FinDeMois(DecalageJours(NbJours, DateDocument));
        return DecalageJours(NbJours, DateDocument);
    default:
        return {};
    }
}

// Bounds are inclusive and each period must start no later than it ends. The 1st to the 10th
// against the 10th to the 20th overlap through finDedans, as they share one day; ending on the
// 9th, none of the four cases holds.
bool ChevauchementPeriodes(const QDate& Debut1, const QDate& Fin1, const QDate& Debut2, const QDate& Fin2)
{
    const bool dedans = Debut1 >= Debut2 && Fin1 <= Fin2;
    const bool debutDedans = Debut1 >= Debut2 && Debut1 <= Fin2 && Fin1 >= Fin2;
    const bool englobe = Debut1 <= Debut2 && Fin1 >= Fin2;
    const bool finDedans = Debut1 <= Debut2 && Fin1 >= Debut2 && Fin1 <= Fin2;
    return dedans || debutDedans || englobe || finDedans;
}

int NbLignesEnteteFacture()
{
    // The layouts reopen the query when they are built; a caller that did not finds it opened here.
    TQuery& qr = MdBaseFactDev->QrPrefixe2;
    if (!qr.Active())
        qr.Open();
    if (qr.IsEmpty())
        return 0;
    int n = 0;
    for (const char* nom : {"ENTETE_FACT_LIG1", "ENTETE_FACT_LIG2", "ENTETE_FACT_LIG3"})
        if (!qr.FieldByName(QString::fromLatin1(nom)).AsString().isEmpty())
            ++n;
    return n;
}

QString FormatageAdresseChaine(
    const QString& Adr1, const QString& Adr2, const QString& Lieu_Dit, const QString& BP, const QString& CP, const QString& Ville)
{
    // The parts are joined by dots and every run of dots becomes one blank, so empty parts vanish;
    // a French postal address carries no punctuation, so a dot typed inside a part goes too.
    QString adresse = Adr1.trimmed() + QLatin1Char('.') + Adr2.trimmed() + QLatin1Char('.') + Lieu_Dit.trimmed() + QLatin1Char('.') + BP.trimmed()
        + QStringLiteral(".- ") + CP.trimmed() + QLatin1Char(' ') + Ville.trimmed();
    // Longest runs go first; starting with the single dot would leave several blanks. With only
    // Adr1 filled, "1 rue X....- 75001 Paris" becomes "1 rue X - 75001 Paris".
    for (const char* points : {"....", "...", "..", "."})
        adresse.replace(QLatin1String(points), QStringLiteral(" "));
    return adresse;
}

// Reloads the rows and returns to the current one. The key values must be read before Close, which
// loses the current row; with no keys, the cursor stays where Open puts it.
void Refreshe(TDataSet& DataSet, const QStringList& Cles)
{
    QVariantList valeurs;
    for (const QString& cle : Cles)
        valeurs.append(DataSet.FieldByName(cle).Value());
    DataSet.Close();
    DataSet.Open();
    if (!Cles.isEmpty())
        DataSet.Locate(Cles, valeurs);
}

void CouleurBoutonSurvol(QObject* Bouton, TColor Couleur)
{
    if (Bouton == nullptr)
        return;
    const bool pleine = std::find(CouleursPleines.begin(), CouleursPleines.end(), Couleur) != CouleursPleines.end();
    const QString fond = pleine ? Css(Couleur) : QStringLiteral("white");
    const QString texte = pleine ? QStringLiteral("white") : QStringLiteral("rgb(24, 90, 156)");
    // Scoped to the button's own class, so a disabled button greys out instead of keeping its colours.
    const QString classe = QString::fromLatin1(Bouton->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("--"));
    // Set by property name, so a plain QObject pointer is enough here.
    Bouton->setProperty("styleSheet",
        QStringLiteral(".%1 { background-color: %2; border: 1px solid %3; border-radius: 0px; color: %4; } "
                       ".%1:disabled { background-color: rgb(240, 240, 240); border: 1px solid rgb(200, 200, 200); color: rgb(160, 160, 160); }")
            .arg(classe, fond, Css(Couleur), texte));
}

// Both thresholds must be reached. 12639424 has red 192 and green 220, so it fails on red (204
// needed) and gets white text. Without an application object there is no palette, and dark text
// falls back to black.
TColor CouleurTexteSurFond(TColor Fond)
{
    // A light band of red and green needs dark text whatever its blue.
    if (Rouge(Fond) >= 0xCC && Vert(Fond) >= 0xC0)
        return qGuiApp != nullptr ? VersTColor(QGuiApplication::palette().color(QPalette::WindowText)) : TColor(0);
    return VersTColor(Qt::white);
}

namespace {

// Bar, text, highlighted item and highlighted text of each look.
struct StyleMenu {
    const char* nom;
    const char* barre;
    const char* texte;
    const char* survol;
    const char* texteSurvol;
};

// The position in this table is the style number taken by AppliquerStyleMenu and the position in
// NomsStylesMenu, so inserting or reordering rows changes what a given number selects.
const StyleMenu StylesMenu[] = {
    {"Ombrix", "#ffffff", "#3c3c3c", "#e84c14", "#ffffff"},
    {"Aqua Blue", "#d6e9fb", "#0b3d6e", "#5aa4e6", "#ffffff"},
    {"Artic", "#eef6fb", "#23465a", "#b9dcef", "#0f2a38"},
    {"Chocolate", "#5a3a22", "#f3e6d6", "#8a5a36", "#ffffff"},
    {"MacOS", "#ececec", "#1e1e1e", "#3478f6", "#ffffff"},
    {"SilverFox", "#d9dde2", "#2b2f33", "#9aa3ad", "#ffffff"},
    {"SoftSand", "#f2e6cf", "#4a3b22", "#d8bf8f", "#2b2112"},
    {"TerminalGreen", "#0c1f0c", "#5cff5c", "#1e5c1e", "#c8ffc8"},
    {"Windows 7", "#f0f0f0", "#000000", "#cce8ff", "#000000"},
    {"Windows Classic", "#d4d0c8", "#000000", "#0a246a", "#ffffff"},
    {"Office 2003 Blue", "#c3daf9", "#000000", "#ffd38a", "#000000"},
    {"Office 2003 Olive", "#e5e4c3", "#000000", "#ffd38a", "#000000"},
    {"Office 2003 Silver", "#e0e0eb", "#000000", "#ffd38a", "#000000"},
    {"Office 2007 Luna", "#bfdbff", "#15428b", "#ffe28c", "#000000"},
    {"Office 2007 Obsidian", "#535353", "#ffffff", "#ffd26d", "#000000"},
    {"Office 2007 Silver", "#d0d4dd", "#000000", "#ffe28c", "#000000"},
    {"Office 2010 Black", "#2c2c2c", "#f0f0f0", "#f6c76b", "#000000"},
    {"Office 2010 Blue", "#cfddee", "#1e395b", "#fde38a", "#000000"},
    {"Office 2010 Silver", "#e9edf1", "#3b3b3b", "#fde38a", "#000000"},
    {"Office XP", "#f0ede3", "#000000", "#b6bdd2", "#000000"},
    {"Terminal", "#000000", "#c0c0c0", "#404040", "#ffffff"},
    {"Vista", "#e9eef6", "#1c1c1c", "#b8d6fb", "#000000"},
};

} // namespace

const QStringList& NomsStylesMenu()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QStringList noms = [] {
        QStringList liste;
        for (const StyleMenu& style : StylesMenu)
            liste << QString::fromUtf8(style.nom);
        return liste;
    }();
    return noms;
}

void AppliquerStyleMenu(QObject* Menu, int Style)
{
    // A number outside the table leaves the menu with the look it had.
    if (!Menu || Style < 0 || Style >= int(std::size(StylesMenu)))
        return;
    const StyleMenu& s = StylesMenu[Style];
    // A disabled entry takes the colour halfway between the text and the bar, and no highlight.
    const QColor texte(QString::fromLatin1(s.texte));
    const QColor barre(QString::fromLatin1(s.barre));
    // For "Windows 7", text 0 and bar 240 give 120 in each channel, or #787878.
    const QColor grise((texte.red() + barre.red()) / 2, (texte.green() + barre.green()) / 2, (texte.blue() + barre.blue()) / 2);
    Menu->setProperty("styleSheet",
        QStringLiteral("QMenuBar { background-color: %1; color: %2; } "
                       "QMenuBar::item:selected, QMenu::item:selected { background-color: %3; color: %4; } "
                       "QMenu { background-color: %1; color: %2; } "
                       "QMenuBar::item:disabled, QMenu::item:disabled { background-color: transparent; color: %5; }")
            .arg(QString::fromLatin1(s.barre), QString::fromLatin1(s.texte), QString::fromLatin1(s.survol), QString::fromLatin1(s.texteSurvol),
                grise.name()));
}

// The starting day itself counts. With no date stored, any valid day compares as later than the
// null date, so the flag alone decides. Entreprise must already be created.
bool AssujettiAuJour(const QDate& Date)
{
    return Entreprise->WAssujettiTVA() && Date >= Entreprise->WDateAssujettiTVA().date();
}

// This list and the two below share no code, so at most one of the three functions is true. A code
// found in none, such as 8 or 25, makes all three false; a new code must go into exactly one list.
bool ActiviteBiensSeuls(int Activite)
{
    static constexpr std::array codes{0, 5, 10, 15, 20, 30, 45, 55, 65};
    return std::find(codes.begin(), codes.end(), Activite) != codes.end();
}

bool ActiviteServicesSeuls(int Activite)
{
    static constexpr std::array codes{3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
    return std::find(codes.begin(), codes.end(), Activite) != codes.end();
}

bool ActiviteBiensEtServices(int Activite)
{
    static constexpr std::array codes{1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66};
    return std::find(codes.begin(), codes.end(), Activite) != codes.end();
}
