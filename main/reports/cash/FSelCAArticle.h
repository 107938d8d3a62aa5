#pragma once
// The period window of the turnover by article (0), family (1), family and sub-family (2) or
// sub-family (3): "Valider" checks the two dates, gathers the sold lines of the period, groups
// them and prints them, at once or through the document preview. The window stays open.

#include <QDate>
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class TDateSaisie;
class TMdCAArticle;

class TFrmSelCAArticle : public QDialog {
    Q_OBJECT
public:
    TFrmSelCAArticle(QWidget* parent, int Groupement);
    ~TFrmSelCAArticle() override;

    const int Groupement;
    QLabel* LblTitre;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;

    TMdCAArticle& Module() { return *module_; }

    void BtnEnregistrerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The five checks in order; false after the error box.
    bool PeriodeValide(QDate& Debut, QDate& Fin);

    std::unique_ptr<TMdCAArticle> module_;
};

void AfficherSelCAArticle(QWidget* parent, int Groupement);
