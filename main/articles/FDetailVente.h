#pragma once
// "Détail des ventes de l'article": the article's lines of invoices and credit notes with their
// totals, and the window of one line with its discounts.

#include "MArticles.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmDetailVente : public QDialog {
    Q_OBJECT
public:
    TFrmDetailVente(QWidget* Parent, const TMdArticles::TTotauxVentes& Totaux, const QString& Code, const QString& Libelle);
    ~TFrmDetailVente() override;

    QLabel* LblArticle;
    QLabel* LblQteVendue;
    QLabel* LblTotalVente;
    QLabel* LblPrixMoyen;
    QLabel* LblNbFactures;
    QLabel* LblNbAvoirs;
    TGrille* DbgListe;
    TNavigation* Navigation;
    QPushButton* BtnDetail;
    QPushButton* BtnFermer;

private:
    QString code_, libelle_;
};

inline TFrmDetailVente* FrmDetailVente = nullptr;

class TFrmDetailVenteArticle : public QDialog {
    Q_OBJECT
public:
    TFrmDetailVenteArticle(QWidget* Parent, const QString& Code, const QString& Libelle);

    // The kind label of each discount, and whether its amount shows.
    QLabel* LblTypeRemLig;
    QLabel* LblTypeRemGlo;
    QWidget* PnlMntRemLig;
    QWidget* PnlMntRemGlo;
    QPushButton* BtnFermer;
};

// The sales detail of the article over the caller: "Aucune vente pour cet article" when it has
// none.
void DetailVentesArticle(QWidget* Appelant, const QString& Code, const QString& Libelle);
