#pragma once
// The period presets of the report windows: a name of the list PER_RAPPORT gives its first and last
// day, counted from the day given as today so that a test can fix it.

#include <QDate>
#include <QString>

#include <optional>

struct TPeriodeRapport {
    QDate Debut;
    QDate Fin;
};

// The period the preset names on the day Aujourdhui; "Exercice en cours" is the current fiscal
// year. Nothing for any other text: the window then keeps the dates it shows.
std::optional<TPeriodeRapport> PeriodeRapport(const QString& Periode, const QDate& Aujourdhui);

// The preset the report windows open on.
inline const QString PeriodeExerciceEnCours = QStringLiteral("Exercice en cours");
