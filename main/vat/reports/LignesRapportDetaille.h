#pragma once
// A row of the detailed VAT report and its line in the report's file "rapport-detaille-tva.csv":
// eleven fields joined by ";", in Windows-1252, each line ended by CR LF. A spreadsheet reads it,
// and so does the report's own grid.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

struct TLigneRapportDetaille {
    QString Case; // the box's title
    QDate Date;
    QString TypeOpe;
    int Numero = 0; // the accounting line, 0 when none
    QString Description;
    QString Client;
    QString LibelleTVA;
    bool AvecTaux = false; // the rate and the base are written (boxes 08 to 20)
    double Taux = 0;
    QString TexteTaux; // written as it stands in place of the rate, when not empty
    double MontantHT = 0;
    double Montant = 0;
    double Solde = 0;
};

// The file's first line, without its end.
QString EnteteRapportDetaille();
// The row's fields as the file holds them: the texts cut to their widths in the row buffer, a
// ";", CR or LF in a name made a blank so that every line keeps its eleven fields, amounts with
// two decimals and empty at zero.
QStringList ChampsRapportDetaille(const TLigneRapportDetaille& Ligne);
// A line of the file, its end included, in Windows-1252.
QByteArray OctetsLigneRapportDetaille(const QStringList& Champs);

// The file of the detailed reports, in the data folder.
QString FichierRapportDetaille();

// The file being written: emptied when opened, each line appended as it comes. An input/output
// failure raises ErreurEntreeSortie with the system's text; the lines written stay.
class TFichierRapportDetaille {
public:
    explicit TFichierRapportDetaille(const QString& Chemin);

    void AjouterLigneFichier(const QStringList& Champs);

private:
    QFile fichier_;
};

// The fields of each line of the file, the header's first: what the grid of the report loads.
std::vector<QStringList> LireFichierRapportDetaille(const QString& Chemin);
