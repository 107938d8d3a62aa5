#pragma once
// What the screens of the three statements of the year share: the heading (title, company,
// period), a scrolling body of captions and amounts, "Imprimer" and "Fermer". The amounts are
// computed once, when the screen is first shown; a click on an amount of a rubric lists the
// accounts behind it in the detail window.

#include <QDate>
#include <QDialog>
#include <QLabel>

#include <functional>

class QGridLayout;
class QPushButton;
class TMdEtatAnnuel;
struct TRubrique;

// An amount of a statement; a click on it runs its detail when it has one.
class TLblValeur : public QLabel {
    Q_OBJECT
public:
    TLblValeur(const QString& Nom, QWidget* parent);
    void DefinirClic(std::function<void()> Clic);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> clic_;
};

class TFrmEtatAnnuel : public QDialog {
    Q_OBJECT
public:
    QLabel* LblTitre;
    QLabel* LblEntreprise;
    QLabel* LblEdition;
    QPushButton* BtnImprimer;
    QPushButton* BtnFermer;

    const QDate DateDebut, DateFin;

    // The accounts of the rubric over the column's period in the detail window, or "Aucune
    // donnée pour cette rubrique" when none of them has lines there.
    void DetailRubrique(const TRubrique& Rubrique, bool N1);

protected:
    TFrmEtatAnnuel(const QString& Nom, const QString& Titre, TMdEtatAnnuel& Module, const QDate& Debut, const QDate& Fin, QWidget* owner);

    // The body: captions and amounts on a grid.
    QGridLayout* Corps;
    QLabel* Legende(int Ligne, int Colonne, const QString& Texte, bool Gras = false);
    TLblValeur* Valeur(int Ligne, int Colonne, const QString& Nom, bool Gras = false);
    // The amount of the rubric on the screen, its detail on a click.
    TLblValeur* ValeurRubrique(int Ligne, int Colonne, const QString& Nom, const TRubrique& Rubrique, bool N1, bool Gras = false);

    // The amounts of both columns computed, then shown.
    virtual void Calculer() = 0;
    virtual void Imprimer() = 0;

    void showEvent(QShowEvent* event) override;

private:
    TMdEtatAnnuel& module_;
    bool calcule_ = false;
};
