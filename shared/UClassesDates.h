#pragma once
// Typing aids of the date and time fields. A key filter, called for every typed character of code
// 32 or more, keeps the text plausible and types the separators for the user; an exit check,
// called with the field's text when the field is left with one, completes it and gives the text to
// show, or refuses it.
//
// How an edit calls them. On a key press: fill a TChampSaisie from the edit and call the filter.
// A null key afterwards means the edit does not insert it; when Champ.Texte changed, the edit
// shows it with its caret at Champ.Curseur and keeps its modified mark as it was. Otherwise the
// edit inserts the key as the filter left it (a "/" may have become the date separator).
// On leaving: setText(ControleDate(text(), [this] { setFocus(); })). A refusal shows the error
// box, calls the focus action and raises the silent abort (EAbort); the field keeps its text.

#include <QChar>
#include <QDate>
#include <QString>

#include <functional>

// Date and time settings. The formats are Qt patterns in which "/" and ":" stand for the
// separators of the record a text is written through.
struct TFormatSettings {
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString ShortTimeFormat;
};

// The user's regional settings: the separators looked for in typed texts, the formats of the
// texts written back.
extern TFormatSettings ReglagesRegionaux;
// The program's one date format: dates are read through it (day, month, year) and written with
// its separators.
extern TFormatSettings FormatDateFR;

// What an edit shows while the user types: its text, its caret and its selection (0-based).
struct TChampSaisie {
    QString Texte;
    qsizetype Curseur = 0;
    qsizetype DebutSelection = 0;
    qsizetype LongueurSelection = 0;
};

// Key filter of a date field: a "/" becomes the date separator, a separator is typed after two
// digits of the day or of the month, and a key that would make the text no date is cleared.
void DateKey(QChar& Key, TChampSaisie& Champ);
// The plain date pickers know the same filter under this name.
inline constexpr auto& DateKey2 = DateKey;
// Key filter of a time field (hours and minutes): ":" becomes the time separator, a separator is
// typed after two digits of the hours.
void HeureKey(QChar& Key, TChampSaisie& Champ);

// Exit checks: d/m or d/m/y gives the date in the short date format (the current year when
// missing, 5 gives 2005); h:m gives the time in the short time format; m or m/y gives the month
// and year ("03/2025").
QString ControleDate(const QString& Texte, const std::function<void()>& RemettreFocus);
// The date a d/m or d/m/y text gives as the exit check reads it; the null date when it gives none.
QDate DateTapee(const QString& Texte);
// The date in the short date format, as the exit check writes it.
QString TexteDateCourte(const QDate& D);
QString ControleHeure(const QString& Texte, const std::function<void()>& RemettreFocus);
QString ControleMoisAnnee(const QString& Texte, const std::function<void()>& RemettreFocus);

// A year of four digits; the current year for the empty text, 0 when the text is no year.
int ComplementAnnee(const QString& Texte);
// D written with the part of Format after its first date separator (all of it when it has none).
QString FormatMoisAnnee(const QString& Format, const QDate& D);

// Splits a typed date at the date separators; positions are 1-based, 0 when absent.
void CalculPosition(const QString& Chaine, QString& Jour, QString& Mois, QString& Annee, int& Pos1, int& Pos2);
// Splits a typed time at its first time separator.
void CalculPositionHeure(const QString& Chaine, QString& Heures, QString& Minutes, int& Pos);

// True while the text can still become a date, respectively a time.
bool DebutDateSaisie(const QString& Chaine);
bool DebutHeureSaisie(const QString& Chaine);
