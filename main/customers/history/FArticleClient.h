#pragma once
// The sales by article of one customer ("Stat. achat"): a row per article, and the fees and
// document counts below.

#include <QDialog>

class QLabel;
class QPushButton;
class TGrille;
class TMdHistoriqueClient;
class TNavigation;

class TFrmArticleClient : public QDialog {
    Q_OBJECT
public:
    TFrmArticleClient(TMdHistoriqueClient& Module, QWidget* parent = nullptr);

    TMdHistoriqueClient& Module;
    TGrille* DbgListe;
    TNavigation* Navigation;
    QLabel *LblFraisPort, *LblFraisDossier, *LblNbFactures, *LblNbAvoirs;
    QLabel* LblPanierMoyen;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;
};

// The sales by article of the current customer of the customer module computed, then shown; only
// the error box when it bought nothing.
void CalculerArticlesClient(QWidget* Proprietaire, TMdHistoriqueClient& Module);
