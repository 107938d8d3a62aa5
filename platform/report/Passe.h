#pragma once
// One pass of a report over its dataset into pages (the rules are in QuickRep.h). The report's
// before-print handler has run already.

#include "Page.h"
#include "Releve.h"
#include "Texte.h"

#include <QStringList>

#include <vector>

class TQRBand;
class TQuickRep;

class TPasse {
public:
    // PagesSeules: the pages counted, each one left empty, and nothing in the snapshot but the count;
    // otherwise the snapshot as ReleveGarde() says.
    TPasse(TQuickRep& Rapport, bool PagesSeules);

    void Executer();

    std::vector<TPageImprimee> Pages;
    TReleve Releve;

private:
    struct TBandePrete {
        TQRBand* bande;
        int hauteur;
    };

    // The band's before-print handler run, then its child bands' in turn; those that print,
    // with their heights.
    std::vector<TBandePrete> Preparer(TQRBand& Bande);
    // The band and its child bands, at the foot of the room left when EnBas.
    void Imprimer(TQRBand* Bande, bool EnBas = false);
    void Poser(const TBandePrete& Prete, double Haut);
    void NouvellePage();
    void FinirPage(bool Derniere);
    // The outermost group level that the record after the current one starts again (0 after the
    // last record), the count of levels when it starts none.
    int FinDeGroupe(const QStringList& Valeurs) const;
    // The value of each level's expression in the current record.
    QStringList ValeursGroupe() const;
    static TQRBand* Niveau(const std::vector<TQRBand*>& Bandes, int Niveau);

    TQuickRep& rapport_;
    bool pagesSeules_;
    TTextesDisposes textes_;
    std::vector<TQRBand*> entetesGroupe_, piedsGroupe_; // outermost first
    int niveaux_ = 0;
    double hauteurPapier_;
    double gauche_;
    bool avecReleve_;
    double y_ = 0;
    double debutContenu_ = 0; // where the bands of the page begin, under its headers
    double limite_ = 0; // where the room for them ends, above the page footer
    bool enTetes_ = false; // the headers of a page print where they begin, come what may
    int ouverts_ = 0; // the group levels whose header printed and whose footer has not
};
