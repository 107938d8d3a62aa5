/*
 * Filters dates and times while they are typed, then checks and rewrites them once complete. On
 * each key, the would-be text is built, given a missing separator and tested for plausibility; the
 * final checks split the text the same way, read its numbers and return it in the short format, or
 * refuse it with a message. Splitting uses the separators of ReglagesRegionaux, so a change to
 * that shared record affects typing and checking alike. Output takes its patterns from there too,
 * but its separators from FormatDateFR.
 */
#include "UClassesDates.h"

#include "DbError.h"
#include "Horloge.h"
#include "Messages.h"

#include <QTime>

#include <algorithm>

TFormatSettings ReglagesRegionaux{QLatin1Char('/'), QLatin1Char(':'), QStringLiteral("dd/MM/yyyy"), QStringLiteral("hh:mm")};
TFormatSettings FormatDateFR{QLatin1Char('/'), QLatin1Char(':'), QStringLiteral("dd/MM/yyyy"), QStringLiteral("hh:mm")};

namespace {

const QString DateIncorrecte = QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie");
const QString HeureIncorrecte = QStringLiteral("L'heure saisie est incorrecte, veuillez vérifier votre saisie");

// Does not return: callers go on to use the checked values without another test. The focus is put
// back after the box is closed, and an empty function is allowed.
[[noreturn]] void Refuser(const QString& message, const std::function<void()>& remettreFocus)
{
    MessageDlgErreur(message);
    if (remettreFocus)
        remettreFocus();
    Abort();
}

// Without blanks and control characters at both ends.
QString Nettoye(const QString& texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut].unicode() <= ' ')
        ++debut;
    while (fin > debut && texte[fin - 1].unicode() <= ' ')
        --fin;
    return texte.mid(debut, fin - debut);
}

bool QueDesChiffres(const QString& texte)
{
    if (texte.isEmpty())
        return false;
    // Compared with the ASCII digits only, as other scripts' digits must not pass.
    for (const QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A whole number as a typed part may hold it, sign included.
bool EstEntier(const QString& texte)
{
    const QString t = Nettoye(texte);
    const bool signe = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'));
    // A sign alone is refused, since nothing remains after it.
    return QueDesChiffres(signe ? t.mid(1) : t);
}

bool EntierSiRempli(const QString& partie)
{
    // While typing, a part not yet begun is acceptable.
    return partie.isEmpty() || EstEntier(partie);
}

// A part of a date or a time as the reading takes it: digits, blanks around them allowed.
bool LireNombre(const QString& partie, int& valeur, qsizetype& chiffres)
{
    const QString t = Nettoye(partie);
    // Nine digits at most always fit an int, so the conversion cannot overflow.
    if (!QueDesChiffres(t) || t.size() > 9)
        return false;
    valeur = t.toInt();
    // Leading zeros count: "05" has two digits and is completed as a short year, "005" has three
    // and stays the year 5.
    chiffres = t.size();
    return true;
}

// A year of one or two digits falls in the hundred years that begin fifty years ago.
int AnneeComplete(int annee)
{
    // If the current year is 2030, the pivot is 1980: 80 gives 1980, while 79 gives 1979, below
    // the pivot, and becomes 2079.
    const int pivot = Aujourdhui().year() - 50;
    annee += pivot / 100 * 100;
    return annee < pivot ? annee + 100 : annee;
}

// Day, month and year read in that order through the program's date format; no year means this
// year. An invalid date when the parts make none.
QDate LireDate(const QString& jour, const QString& mois, const QString& annee)
{
    int j = 0;
    int m = 0;
    int a = Aujourdhui().year();
    qsizetype chiffres = 0;
    if (!LireNombre(jour, j, chiffres) || !LireNombre(mois, m, chiffres))
        return {};
    if (!annee.isEmpty()) {
        if (!LireNombre(annee, a, chiffres))
            return {};
        if (chiffres <= 2)
            a = AnneeComplete(a);
    }
    if (a < 1 || a > 9999)
        return {};
    // QDate itself rejects a month 13 or a 30 February by being invalid.
    return QDate(a, m, j);
}

// The Qt pattern in which "/" and ":" become the separators of the record.
QString Motif(const QString& format, const TFormatSettings& reglages)
{
    // Separators go in quotes, so that Qt takes them as plain text: dd/MM/yyyy becomes
    // dd'/'MM'/'yyyy. What the format already quotes is copied as it is.
    const auto litteral = [](QChar c) { return c == QLatin1Char('\'') ? QStringLiteral("''") : QLatin1Char('\'') + QString(c) + QLatin1Char('\''); };
    QString motif;
    bool cite = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            cite = !cite;
        if (!cite && c == QLatin1Char('/'))
            motif += litteral(reglages.DateSeparator);
        else if (!cite && c == QLatin1Char(':'))
            motif += litteral(reglages.TimeSeparator);
        else
            motif += c;
    }
    return motif;
}

// The candidate text of a key: the selection replaced by the key, or the key put at the caret.
QString Candidat(const TChampSaisie& champ, QChar key)
{
    QString texte = champ.Texte;
    if (champ.LongueurSelection > 0)
        texte.replace(champ.DebutSelection, champ.LongueurSelection, key);
    else
        texte.insert(std::min(champ.Curseur, texte.size()), key);
    return texte;
}

// A refused key comes back null. If a separator was added, the whole new text is put in Champ and
// the key is also nulled, or it would be typed twice. Otherwise Key stays set and Champ is
// untouched.
void Filtrer(QChar& Key, TChampSaisie& Champ, QChar separateurTape, QChar separateur, const std::function<bool(QString&)>& insererSeparateur,
    bool (*plausible)(const QString&))
{
    // The usual separator key works whatever the configured separator is.
    if (Key == separateurTape && separateur != separateurTape)
        Key = separateur;
    QString candidat = Candidat(Champ, Key);
    const bool insere = insererSeparateur(candidat);
    if (!plausible(candidat)) {
        Key = QChar();
        return;
    }
    if (insere) {
        Key = QChar();
        Champ.Texte = candidat;
        Champ.Curseur = candidat.size();
        Champ.DebutSelection = candidat.size();
        Champ.LongueurSelection = 0;
    }
}

} // namespace

void CalculPosition(const QString& Chaine, QString& Jour, QString& Mois, QString& Annee, int& Pos1, int& Pos2)
{
    const QChar separateur = ReglagesRegionaux.DateSeparator;
    Pos1 = int(Chaine.indexOf(separateur)) + 1;
    // Positions count from 1, with 0 for none, so Pos1 is also the index of the character after
    // the separator. For "12/03/2024" they are 3 and 6, giving "12", "03" and "2024". A separator
    // ending the text has no second one to look for.
    Pos2 = Pos1 == 0 || Pos1 == Chaine.size() ? 0 : int(Chaine.indexOf(separateur, Pos1)) + 1;
    if (Pos1 == 0) {
        Jour = Chaine;
        Mois.clear();
        Annee.clear();
        return;
    }
    Jour = Chaine.left(Pos1 - 1);
    if (Pos2 == 0) {
        Mois = Chaine.mid(Pos1);
        Annee.clear();
    } else {
        Mois = Chaine.mid(Pos1, Pos2 - Pos1 - 1);
        Annee = Chaine.mid(Pos2);
    }
}

void CalculPositionHeure(const QString& Chaine, QString& Heures, QString& Minutes, int& Pos)
{
    Pos = int(Chaine.indexOf(ReglagesRegionaux.TimeSeparator)) + 1;
    Heures = Pos == 0 ? Chaine : Chaine.left(Pos - 1);
    Minutes = Pos == 0 ? QString() : Chaine.mid(Pos);
}

bool DebutDateSaisie(const QString& Chaine)
{
    QString jour, mois, annee;
    int pos1 = 0, pos2 = 0;
    CalculPosition(Chaine, jour, mois, annee, pos1, pos2);
    // A separator must follow one or two characters, so "/1" and "12//" are refused. A third
    // separator ends up in the year, which is then no number.
    return jour.size() <= 2 && mois.size() <= 2 && annee.size() <= 4 && (pos1 == 0 || pos1 == 2 || pos1 == 3)
        && (pos2 == 0 || pos2 - pos1 == 2 || pos2 - pos1 == 3) && EntierSiRempli(jour) && EntierSiRempli(mois) && EntierSiRempli(annee);
}

bool DebutHeureSaisie(const QString& Chaine)
{
    QString heures, minutes;
    int pos = 0;
    CalculPositionHeure(Chaine, heures, minutes, pos);
    // For "14:30" the position is 3; a text without separator is taken as hours alone.
    return heures.size() <= 2 && minutes.size() <= 2 && (pos == 0 || pos == 2 || pos == 3) && EntierSiRempli(heures) && EntierSiRempli(minutes);
}

void DateKey(QChar& Key, TChampSaisie& Champ)
{
    const QChar separateur = ReglagesRegionaux.DateSeparator;
    Filtrer(
        Key, Champ, QLatin1Char('/'), separateur,
        [separateur](QString& candidat) {
            QString jour, mois, annee;
            int pos1 = 0, pos2 = 0;
            CalculPosition(candidat, jour, mois, annee, pos1, pos2);
            // Typing 4 after "12/03" gives "12/034", which becomes "12/03/4".
            if (pos1 > 0 && pos2 == 0 && mois.size() == 3) {
                candidat.insert(pos1 + 2, separateur);
                return true;
            }
            // Typing 3 after "12" gives "123", which becomes "12/3".
            if (pos1 == 0 && jour.size() == 3) {
                candidat.insert(2, separateur);
                return true;
            }
            return false;
        },
        DebutDateSaisie);
}

void HeureKey(QChar& Key, TChampSaisie& Champ)
{
    const QChar separateur = ReglagesRegionaux.TimeSeparator;
    Filtrer(
        Key, Champ, QLatin1Char(':'), separateur,
        [separateur](QString& candidat) {
            QString heures, minutes;
            int pos = 0;
            CalculPositionHeure(candidat, heures, minutes, pos);
            // "143" becomes "14:3"; the minutes need no separator after them.
            if (pos == 0 && heures.size() == 3) {
                candidat.insert(2, separateur);
                return true;
            }
            return false;
        },
        DebutHeureSaisie);
}

QDate DateTapee(const QString& Texte)
{
    QString jour, mois, annee;
    int pos1 = 0, pos2 = 0;
    CalculPosition(Texte, jour, mois, annee, pos1, pos2);
    const auto unOuDeux = [](const QString& partie) { return partie.size() == 1 || partie.size() == 2; };
    // Day and month are both required, but the year may be missing: "5/3" is the 5 March of this
    // year.
    if ((pos1 != 2 && pos1 != 3) || !unOuDeux(jour) || !unOuDeux(mois))
        return {};
    return LireDate(jour, mois, annee);
}

QString TexteDateCourte(const QDate& D)
{
    return D.toString(Motif(ReglagesRegionaux.ShortDateFormat, FormatDateFR));
}

QString ControleDate(const QString& Texte, const std::function<void()>& RemettreFocus)
{
    const QDate date = DateTapee(Texte);
    if (!date.isValid())
        Refuser(DateIncorrecte, RemettreFocus);
    // The text is normalised: with the initial settings, "5/3/2024" comes back as "05/03/2024".
    return TexteDateCourte(date);
}

QString ControleHeure(const QString& Texte, const std::function<void()>& RemettreFocus)
{
    QString heures, minutes;
    int pos = 0;
    CalculPositionHeure(Texte, heures, minutes, pos);
    const auto unOuDeux = [](const QString& partie) { return partie.size() == 1 || partie.size() == 2; };
    if ((pos != 2 && pos != 3) || !unOuDeux(heures) || !unOuDeux(minutes))
        Refuser(HeureIncorrecte, RemettreFocus);
    int h = 0;
    int m = 0;
    qsizetype chiffres = 0;
    // The range is tested here because the typing filter looks only at lengths and digits: it lets
    // "25:70" through.
    if (!LireNombre(heures, h, chiffres) || !LireNombre(minutes, m, chiffres) || h > 23 || m > 59)
        Refuser(HeureIncorrecte, RemettreFocus);
    return QTime(h, m).toString(Motif(ReglagesRegionaux.ShortTimeFormat, FormatDateFR));
}

QString ControleMoisAnnee(const QString& Texte, const std::function<void()>& RemettreFocus)
{
    const int pos = int(Texte.indexOf(ReglagesRegionaux.DateSeparator)) + 1;
    if (pos != 0 && pos != 2 && pos != 3)
        Refuser(DateIncorrecte, RemettreFocus);
    const QString texteMois = pos == 0 ? Texte : Texte.left(pos - 1);
    if (!EstEntier(texteMois))
        Refuser(DateIncorrecte, RemettreFocus);
    // A number too large for an int converts to 0, which the range test below refuses.
    const int mois = Nettoye(texteMois).toInt();
    const int annee = ComplementAnnee(pos == 0 ? QString() : Texte.mid(pos));
    if (mois < 1 || mois > 12 || annee == 0)
        Refuser(DateIncorrecte, RemettreFocus);
    // The first day serves only to make a valid date in any month; it does not appear with a
    // format that begins with the day.
    return FormatMoisAnnee(ReglagesRegionaux.ShortDateFormat, QDate(annee, mois, 1));
}

int ComplementAnnee(const QString& Texte)
{
    if (Texte.isEmpty())
        return Aujourdhui().year();
    // Going through a full date applies the same two-digit year rule as elsewhere. 0 tells the
    // caller that the year is unreadable.
    const QDate date = LireDate(QStringLiteral("1"), QStringLiteral("1"), Texte);
    return date.isValid() ? date.year() : 0;
}

QString FormatMoisAnnee(const QString& Format, const QDate& D)
{
    const qsizetype separateur = Format.indexOf(ReglagesRegionaux.DateSeparator);
    // Drops everything up to the first separator, so "dd/MM/yyyy" leaves "MM/yyyy"; a format
    // without separator is used whole.
    return D.toString(Motif(separateur < 0 ? Format : Format.mid(separateur + 1), FormatDateFR));
}
