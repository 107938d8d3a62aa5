#pragma once
// The frame the four message boxes share: a 20-pixel band at the top, a light grey message area
// between 25-pixel margins with a 30x30 icon and the HTML labels, a white 12-pixel band, the button
// band with its grey line, and a 10-pixel band at the bottom. Each box grows to its texts on show.

#include "HtmlLabel.h"
#include "Programme.h"

#include <QDialog>
#include <QPushButton>
#include <QSize>

#include <span>
#include <utility>
#include <vector>

// One row of a sizing table: up to the length jusqua, the label takes facteur times its design
// height and the window and the message area grow by fenetre and zone pixels.
struct Palier {
    int jusqua;
    int facteur;
    int fenetre;
    int zone;
};

// The row for a text of length n; beyond the last row nothing changes (facteur 1, no growth).
Palier PalierPour(std::span<const Palier> table, qsizetype n);

enum class IconeMessage { Information, Erreur, Question };

class TBoiteMessage : public QDialog {
    Q_OBJECT
public:
    // The message area's size, for the tests of the sizing rules.
    QSize TailleZoneMessage() const;

    // The box takes its size and its place before its window appears.
    void setVisible(bool visible) override;

protected:
    TBoiteMessage(
        Programme programme, const QString& caption, QSize client, int hauteurBandeBoutons, IconeMessage icone, bool boutonFermer, QWidget* parent);

    HtmlLabel* AjouterLabel(const QString& nom, int top, int width, int height);
    // Buttons line up from the left in the order they are added, the row right-aligned.
    QPushButton* AjouterBouton(const QString& nom, const QString& caption, bool accent);
    void Grandir(int fenetre, int zone);
    // The first line of a question grows by its length; returns how far the lines below move.
    int GrandirPremiereLigne(HtmlLabel* label, const QString& texte);
    // The sizing both question boxes share: a blank second line hides its label and sets the first
    // in Arial; each label grows by its own text's length, the second moving down with the first.
    void DimensionnerQuestion(HtmlLabel* label1, HtmlLabel* label2, const QString& Ligne1, const QString& Ligne2);
    // Height of the label as a multiple of its design height; moves it to top when given.
    void Agrandir(HtmlLabel* label, int facteur, int top = -1);

    virtual void Dimensionner() = 0;

    Programme programme_;

private:
    void Disposer();

    QWidget* bandeHaut_;
    QWidget* zone_;
    QWidget* bandeBoutons_;
    QWidget* ligne_;
    std::vector<QPushButton*> boutons_;
    std::vector<std::pair<HtmlLabel*, int>> hauteursDessin_;
    int largeur_;
    int hauteur_;
    int hauteurZone_;
    int hauteurBandeBoutons_;
    bool dimensionne_ = false;
};
