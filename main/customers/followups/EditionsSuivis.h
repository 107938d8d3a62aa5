#pragma once
// What the follow-up and note prints share: the customer block right of its rule (civility, name
// sized by its length, the non-blank address lines), the rich text of a record, and the title.

#include "QuickRep.h"

#include <QDateTime>
#include <QString>

class TClientDataSet;
class TDataSet;
class TField;
class TQRBand;
class TQRDBRichText;

// The customer as a print table holds it; Civilite 0 none, 1 "Mle", 2 "Mme", 3 "M.".
struct TBlocClient {
    int Civilite = 0;
    QString Raisoc, Adr1, Adr2, LieuDit, BP, CP, Ville, Pays;
};

// The names of a print table's fields that differ from one table to another.
struct TChampsClient {
    const char* Civilite;
    const char* Raisoc;
    const char* LieuDit;
};
// The customer of the current record of a print table.
TBlocClient LireBlocClient(const TDataSet& Table, const TChampsClient& Champs);

// The points of a customer's name: 11 up to 20 characters, 9 up to 25, 8 beyond.
int PointsNomClient(const QString& Nom);

// The block's components in the band, from Left at Top: ShpFiletClient, LblCivilite, LblCliRaisoc
// and the lines LblCliLigne1 to LblCliLigne6.
void ConstruireBlocClient(TQRBand& Bande, int Left, int Top);
// Each print of its band: the captions, the blank lines left out and the rule as high as the block.
void RemplirBlocClient(const TQuickRep& Rapport, const TBlocClient& Client);

// What the head of a note prints besides its customer.
struct TDatesNote {
    bool Rappel = false;
    QDate Echeance;
    QDateTime Creation, Modification;
};
// A date of a print table; invalid when empty.
QDateTime MomentNote(const TField& Champ);

// The head of a note in the band: the title "Notes", the customer block, the reminder box with its
// due date, the creation and last modification dates.
void ConstruireEnteteNote(TQRBand& Bande);
// Each print of its band; the due date only with the reminder, a missing date left blank.
void RemplirEnteteNote(const TQuickRep& Rapport, const TBlocClient& Client, const TDatesNote& Dates);

// The title LblTitre, bold, centred across the band at Top.
void ConstruireTitre(TQRBand& Bande, int Top, const QString& Titre);

// A rich text cut into its paragraphs, lists and tables, one record each in Blocs (field TEXTE,
// the part as HTML; with CLI_CODE when given), so that a long text goes on from page to page.
void DeclarerBlocs(TClientDataSet& Blocs);
void AjouterBlocs(TClientDataSet& Blocs, const QString& Html, const QString& CliCode = {});

// The rich text of Champ of DataSet across the band, stretched to its whole length.
TQRDBRichText& ConstruireTexteRiche(TQRBand& Bande, const QString& Nom, TDataSet& DataSet, const QString& Champ, bool NoirEtBlanc);
