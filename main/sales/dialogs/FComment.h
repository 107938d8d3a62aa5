#pragma once
// The free comment of the document open on the entry screen: a rich-text editor of DF_TEXTE_LIBRE
// of the current row of MdFactures->TblFactures. "Valider" and "Fermer" write the editor's HTML
// into the field (nothing when it holds no visible text, pictures and empty lines being none) and
// leave the row in edit for the entry screen to save; "Annuler" and Escape, once confirmed, leave
// the field with the text it held at the opening, on a new document as on a saved one.

#include <QDialog>
#include <QString>

class QPushButton;
class TEditeurMentions;

class TFrmComment : public QDialog {
    Q_OBJECT
public:
    explicit TFrmComment(QWidget* parent = nullptr);

    TEditeurMentions* rve;
    QPushButton *BtnValider, *BtnFermer, *BtnAnnuler;

    void reject() override;
    // The formatting tools and the font boxes, off until the editor is first entered.
    void ActiverActions(bool Actif);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Valider();
    void Annuler();

    QString TexteOrigine;
    bool fermeture_ = false;
};

inline TFrmComment* FrmComment = nullptr;

// Shows the editor on the current document row, which the caller put in edit.
void OuvrirCommentaire();
