#pragma once
// A page of the two-page wizards of the validation and of the closing: its heading, its texts one
// under the other, "Précédent" on a second page and "Suivant". The first page ends accepted by
// "Suivant"; the second ends accepted once its work is done, or with RetourPrecedent.

#include <QDialog>

class HtmlLabel;
class QPushButton;
class QVBoxLayout;

class TPageAssistant : public QDialog {
    Q_OBJECT
public:
    // The result of a second page left by "Précédent".
    static constexpr int RetourPrecedent = 2;

    TPageAssistant(const QString& Nom, const QString& Titre, const QString& Entete, bool AvecPrecedent, QWidget* parent);

    HtmlLabel* LblTitre;
    QPushButton* BtnPrecedent = nullptr;
    QPushButton* BtnSuivant;

protected:
    // A text of the page, under the ones before it.
    HtmlLabel* Texte(const QString& Nom, const QString& Html = {});
    // The warning under the texts, in dark grey and bold.
    void Avertissement(const QString& Html);
    QVBoxLayout* Corps;
    virtual void Suivant() = 0;
};

// The first page, then the second, and the first again each time the second is left by
// "Précédent"; true when the second ended accepted.
bool DeroulerAssistant(QDialog& Page1, QDialog& Page2);

// "du" and "au" of a period as the pages write it: "01/01/2025 au 31/12/2025".
QString TextePeriode(const QDate& Debut, const QDate& Fin);
