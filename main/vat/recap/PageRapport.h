#pragma once
// The body of a recapitulative VAT report: a scrolling page of lines, each a caption followed by
// a run of dots up to its amounts; a left click on an amount that takes one hands its field to the
// window.

#include <QScrollArea>

#include <functional>

class QGridLayout;
class QLabel;

class TPageRapport : public QScrollArea {
    Q_OBJECT
public:
    TPageRapport(QWidget* parent, std::function<void(const QString& Champ)> Clic);

    // The next line: its caption, bold for a total.
    void Ligne(const QString& Libelle, bool Gras = false);
    // The next line: a bold title across the captions.
    void Titre(const QString& Texte);
    // An amount of the current line in that column of amounts, named, bold for a total; a click
    // on it hands Champ over when Cliquable.
    QLabel* Montant(int Colonne, const QString& Nom, const QString& Champ, bool Gras, bool Cliquable);
    // Another control in that column of amounts.
    void Placer(int Colonne, QWidget* Controle);
    // The parent of the controls of the page.
    QWidget* Corps() const { return corps_; }

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
    QWidget* corps_;
    QGridLayout* grille_;
    int rang_ = -1;
    std::function<void(const QString&)> clic_;
};
