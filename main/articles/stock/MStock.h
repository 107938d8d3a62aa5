#pragma once
// The stock data module: the stock list of the articles with movements, the movements of one
// article, the lists the stock windows choose from, and the value and the recomputation of the
// stock. Each movement's running balance is the database's, written under the article's lock.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

// What the check of a movement asks of its open entry window.
class TVueSaisieStock {
public:
    virtual ~TVueSaisieStock() = default;
    virtual void FocusControle(const QString& Controle) = 0;
};

class TMdStock : public QObject {
    Q_OBJECT
public:
    explicit TMdStock(QObject* owner = nullptr);
    ~TMdStock() override;

    TSQuery TblStock;
    TSDataSource Dsstock;
    TSQuery TblDetailStock;
    TSUpdateSQL UpdDetailStock;
    TSDataSource DsDetailStock;
    TSQuery TblDetailStock_Chart;
    TSDataSource DsDetailStock_Chart;
    TSQuery QrSuiviStock, QrTypeStock, QrArticle, QrRechPUArticle;
    TSDataSource DsTypeStock, DsArticle;
    TSStoredProc SpValeurStock, SpRecalculStock;

    // The entry window of the movement being written, null while none is open.
    TVueSaisieStock* Vue = nullptr;

    // The radio group's choice: every article, the active ones, the inactive ones.
    enum TFiltre { Tous, Actifs, Inactifs };
    // The list read again on the typed code and label, which are found as plain characters.
    void Rechercher(const QString& Code, const QString& Libelle, TFiltre Filtre);
    // VAL_STOCK, the value of the whole stock whatever the list shows.
    double ValeurStock();
    // Each article of the list, as filtered, gets its balances rebuilt; the current row stays.
    void RecalculerStock();
    // The balance the movement being written will leave, as the database will write it.
    double SoldeApres() const;
    // The movements of the article, newest first, and those of the chart, oldest first.
    void OuvrirDetail(const QString& ArtCode);

    // The three decimals of the prices (PARAM_GENE_APPLI_3_DEC) or two.
    static QString FormatPrix();

private:
    void TblDetailStockBeforePost(TDataSet& DataSet);
    void TblDetailStockAfterPost();
    void TblDetailStockNewRecord(TDataSet& DataSet);
    [[noreturn]] void Refuser(const QString& Controle);
};

inline TMdStock* MdStock = nullptr;
