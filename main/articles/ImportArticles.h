#pragma once
// The import of articles and services from the first sheet of a workbook: the column of each
// attribute and the defaults of the window, the checks of every row, and one call of
// IMPORT_PRODUITS per valid row, all of the row written or none of it, with the log of the run.

#include "LectureClasseur.h"

#include <QString>
#include <QStringList>

// The columns are numbered from 1; 0 when the file does not have the attribute.
struct TCorrespondanceImport {
    int ArtCode = 0, Descr = 0, Designation = 0, TypeArt = 0, ProduitsFF = 0, RefFournisseur = 0, FouCode = 0, GestionStock = 0, AlerteStock = 0,
        ValStockLimite = 0, QuantiteStock = 0, ValPrixAchat = 0, TauxTVAAchat = 0, PrixVente = 0, TauxTVAVente = 0, LibTarif = 0, Unite = 0,
        Famille = 0, SousFamille = 0;
    bool Entete = false;
    // The defaults of the attributes without a column.
    bool MettreAJourDesignation = false;
    QString TypeDefaut; // "Biens", "Services", or none chosen
    int ProduitsFFDefaut = -1; // 0 finished, 1 manufactured, -1 none chosen
    QString FournisseurDefaut; // an item "code - name" of the suppliers' list, or none chosen
    bool GestionStockDefaut = false, AlerteStockDefaut = false;
    double StockLimiteDefaut = 0, PrixAchatDefaut = 0, PrixVenteDefaut = 0;
    QString TarifDefaut;
};

struct TCompteursImport {
    int Crees = 0, MisAJour = 0, Erreurs = 0, Traites = 0;
};

// What the run shows while it goes: the progress window, then the log.
class TVueImportArticles {
public:
    virtual ~TVueImportArticles() = default;
    virtual void Avancer(int Pourcent) = 0;
    virtual void Compter(const TCompteursImport& Compteurs, int Total) = 0;
    virtual void MontrerLog(const QString& Log) = 0;
};

// The suppliers as the list of defaults offers them: code, " - ", name, in the order of the codes.
QStringList FournisseursImport();

// The first mapping check that fails, empty when none; Controle is the spin box to focus.
QString ErreurCorrespondance(const TCorrespondanceImport& Correspondance, QString& Controle);

// The VAT code of a rate cell, empty when the rate is none of the application's.
QString CodeTVATaux(double Taux);

// The run over the sheet, once the mapping has passed its checks: the log written in the data
// folder (named after the moment of the program clock), the counters shown on the way, the end
// message asked, and the log offered through the view.
TCompteursImport ImporterArticles(const TFeuilleLue& Feuille, const TCorrespondanceImport& Correspondance, TVueImportArticles& Vue);

// The text of a file that is no workbook.
inline const QString ClasseurIlisible = QStringLiteral("Le fichier sélectionné ne peut pas être lu comme un classeur Excel, importation impossible");
