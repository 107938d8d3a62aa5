#pragma once
// What the small list editions share: the page footer (version, edition date, page number and
// page total), the colours of the title and of the column captions, and the columns of a list
// made from one table of captions and fields.

#include "Etiquettes.h"
#include "QuickRep.h"

#include <QColor>
#include <QString>

#include <span>

class TDataSet;

// The accent colour of the editions, $6D410B.
QColor CouleurAccent();

// How a column's value prints: as the field shows it, as an amount ("### ##0.00;-### ##0.00;0.00",
// empty when null; MontantNonNul empty when zero too) or as a date dd/mm/yyyy.
enum class TGenreColonne { Texte, Montant, MontantNonNul, Date };

// A column: its caption in the column header (LblCol + Champ) over its value in the detail
// (Db + Champ), read from the current record of DataSet when the detail prints. Texts are UTF-8.
struct TColonne {
    const char* Titre;
    const char* Champ;
    int Left, Width;
    TAlignment Alignement = taLeftJustify;
    TGenreColonne Genre = TGenreColonne::Texte;
};

// The data text shows Champ of the current record of DataSet as Genre says; blank when the field
// is null or the dataset has no such field.
void LierChamp(TQRDBText& Texte, TDataSet& DataSet, const QString& Champ, TGenreColonne Genre);

// The captions and the data texts of the columns on DataSet; a field the dataset lacks prints
// blank.
void ConstruireColonnes(TQRBand& EnTete, TQRBand& Detail, TDataSet* DataSet, std::span<const TColonne> Colonnes);

// The bands of a list: the title LblTitre in the page header QrBandTitre, the captions in
// QrBandColonnes over their values in QrBandDetail (one line per record of DataSet, the report's
// dataset), and the footer QrBandPied.
void ConstruireListe(TQuickRep& Rapport, const QString& Titre, TDataSet* DataSet, std::span<const TColonne> Colonnes, const QString& Edite);

// The footer's components: LblVersion, LblEdite (Edite) with LblDateEdition, LblPage "Page n°",
// QrSysPage and LblNbPages.
void ConstruirePiedListe(TQRBand& Pied, const QString& Edite);
// A total as the treasury and the statistics print it: read again without its spaces and written
// with the wide pattern "### ### ##0.00"; a blank text stays blank.
void ElargirTotal(QString& Valeur);

// Each pass: the version text, today's date and "/ " with the shared page count.
void RemplirPiedListe(const TQuickRep& Rapport);

// A title or a caption in the accent colour, or in black in black and white.
void ColorerTexte(TQRCustomLabel* Texte, bool NoirEtBlanc, const QColor& Couleur = CouleurAccent());
// The column header band and its captions: the accent colour with white text, or white with black
// text (TexteNoirEtBlanc) in black and white.
void ColorerEnTete(TQRBand& EnTete, bool NoirEtBlanc, const QColor& TexteNoirEtBlanc = Qt::black);
// One caption the same way.
void ColorerCellule(TQRCustomLabel* Cellule, bool NoirEtBlanc, const QColor& TexteNoirEtBlanc = Qt::black);

// A band printed on the first page of each pass only; Compteur is reset by the report's
// before-print handler.
void PremierePageSeulement(TQRBand& Bande, int& Compteur);
