#pragma once
// What the printed statements of the year share: one report on the one-row print record of their
// data module, the title of the page, the company and the period above the columns, the footer,
// the amounts printed from the record's fields, and the print road (printed at once or
// previewed, where the preview's PDF builds the layout again on the same module).

#include "EditionEtat.h"
#include "Etiquettes.h"
#include "QuickRep.h"

#include <QDate>
#include <QString>

#include <functional>

class TMdEtatAnnuel;

class TFrmESynthese {
public:
    TFrmESynthese(const TFrmESynthese&) = delete;
    TFrmESynthese& operator=(const TFrmESynthese&) = delete;
    virtual ~TFrmESynthese();

    const QDate DateDebut, DateFin;
    TQuickRep Rapport;

    // The print choice, then the report printed or shown in the preview under Code.
    void Imprimer(const QString& Code);

protected:
    // Titre: the report's; TitrePage: the page header's.
    TFrmESynthese(TMdEtatAnnuel& Module, const QString& Titre, const QString& TitrePage, QPageLayout::Orientation Orientation, const QDate& Debut,
        const QDate& Fin);

    static constexpr int HauteurLigne = 15;
    int Largeur() const;

    static TQRLabel& Texte(TQRBand& Bande, const QString& Nom, int Left, int Top, int Width, const QString& Legende, bool Gras = false,
        TAlignment Alignement = taLeftJustify)
    {
        return EtiquetteBande(Bande, Nom, Left, Top, Width, Legende, Gras, Alignement);
    }
    // The field of the print record as Format writes it, right-aligned.
    TQRDBText& Montant(TQRBand& Bande, const QString& Champ, int Left, int Top, int Width, bool Gras, const std::function<QString(double)>& Format);

    // The band of the column titles, under the company and the period.
    TQRBand& EnTeteColonnes() { return *colonnes_; }
    // The footer: the version, the day of printing and the page (Page: its fixed text, or empty
    // for "N° page" and the number); call once the bands are added.
    void Terminer(const QString& Version, const QString& Page = {});

private:
    TMdEtatAnnuel& module_;
    TQRBand* colonnes_ = nullptr;
};

// The preview's PDF of the three statements ("CR", "BI", "SIG"), on the module of the screen open.
void DefinirEditionsEtatsAnnuelsPDF();
