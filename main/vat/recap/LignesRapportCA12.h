#pragma once
// The lines of the recapitulative CA12 report top to bottom, as its window shows them: a section
// title, or a caption with a base and a tax field (either may be missing), computed, typed or a
// bold total. The report's record has a field for each, named as the columns of the CA12 return.

#include <QString>
#include <QStringList>

#include <vector>

enum class TGenreLigneCA12 { Titre, Calculee, Saisie, Total, AutreTaxe };

struct TLigneRapportCA12 {
    TGenreLigneCA12 Genre;
    QString Libelle;
    QString Base; // the field of the first column, none when empty
    QString Taxe; // the field of the amount column, none when empty
    QString Colonne; // of another tax with a base or a count, the title of its first column
};

const std::vector<TLigneRapportCA12>& LignesRapportCA12();
// Every field of the report's record: those of the lines, then those the window never shows.
const QStringList& ChampsRapportCA12();
