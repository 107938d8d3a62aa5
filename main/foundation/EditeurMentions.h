#pragma once
// A rich-text editor with its font and size lists and its formatting buttons (colour, alignment,
// bold, italic, underline, bullets, picture), which stay disabled until the editor first takes the
// focus; addresses typed become links: the legal mentions of the entity and translation wizards,
// the free comment of a sales document.

#include <QWidget>

class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolButton;

class TEditeurMentions : public QWidget {
    Q_OBJECT
public:
    TEditeurMentions(const QString& Nom, QWidget* parent = nullptr);

    QTextEdit* Editeur;
    QFontComboBox* Police;
    QComboBox* Taille;

    // The font boxes and the formatting buttons, enabled or not.
    void ActiverOutils(bool Actifs);
    // Height in pixels of the formatted text, as the layouts will print it.
    int HauteurDocument() const;

Q_SIGNALS:
    // The editor took the focus.
    void Entree();

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    QToolButton* Outil(const char* Nom, const QString& Texte, const QString& Bulle);
    void AppliquerTaille();
    void SuivreCurseur();

    QList<QWidget*> outils_;
};
