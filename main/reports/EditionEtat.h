#pragma once
// What the printed statements of the books share (A4 landscape): the company in the page header,
// the title band of the first page with the period and the warning of a period over two fiscal
// years, the page footer, and the amounts as they print. Sums are handed to the layouts as
// numbers; the layouts only format them.

#include "EnteteRapport.h"
#include "Etiquettes.h"
#include "QuickRep.h"

#include <QDate>
#include <QHash>
#include <QString>

// The printable width of the landscape page.
inline constexpr int LargeurEtat = 1048;

// "### ##0.00 €;-### ##0.00 €;'": a sum of a footer, empty when zero.
QString MontantEtat(double Montant);
// "### ##0.00;-### ##0.00;''": an amount of a line, empty when zero.
QString MontantLigneEtat(double Montant);

// A label of the band at its place, in bold when asked.
TQRLabel& EtiquetteBande(TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, const QString& Legende, bool Gras = false,
    TAlignment Alignement = taLeftJustify);

// The warning shows unless the period lies inside the current fiscal year.
bool PeriodeSurDeuxExercices(const QDate& Debut, const QDate& Fin);

class TEditionEtat {
public:
    TEditionEtat(const TEditionEtat&) = delete;
    TEditionEtat& operator=(const TEditionEtat&) = delete;
    virtual ~TEditionEtat();

    const QDate DateDebut, DateFin;
    TQuickRep Rapport;

protected:
    TEditionEtat(const QString& Titre, const QDate& DateDebut, const QDate& DateFin);

    static TQRLabel& Texte(TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, const QString& Legende, bool Gras = false,
        TAlignment Alignement = taLeftJustify)
    {
        return EtiquetteBande(Bande, Nom, Left, Top, Width, Legende, Gras, Alignement);
    }
    // A data text of the report's dataset.
    TQRDBText& Donnee(TQRBand& Bande, const QString& Champ, int Left, int Width, TAlignment Alignement = taLeftJustify);
    // An amount of the current line, empty when zero.
    TQRDBText& Montant(TQRBand& Bande, const QString& Champ, int Left, int Width);

    // The footer of the class group on the dataset's CLASSE: "TOTAL CLASSE : " and the class, its
    // sums of debit and credit and their difference, right-aligned from the Left given, each Width
    // wide; bold, or the amounts in italics.
    struct TPlacesPied {
        int Debit, Credit, Solde, Width;
        bool Italique;
    };
    TQRBand& PiedClasse(const QHash<int, TSommes>& Sommes, const TPlacesPied& Places);

    // The page footer; call once the bands of the layout are added.
    void Terminer();

private:
    int premiere_ = 0;
};
