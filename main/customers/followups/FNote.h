#pragma once
// "Liste des notes clients": the notes the list was opened on, searched by code and name; a note
// is created for a customer picked who has none, and deleted without a question.

#include "ListeReference.h"

class QLineEdit;
class QPushButton;
class TMdNote;

class TFrmNote : public TFrmListeReference {
    Q_OBJECT
public:
    // Requete: the text of the notes read, with its "%s" for the search conditions.
    TFrmNote(QWidget* AOwner, const QString& Requete);
    ~TFrmNote() override;

    TMdNote* const Module;
    QLineEdit* EdRechClient;
    QLineEdit* EdRechRaisoc;
    QPushButton* BtnImprimer;

    void Rechercher();
    // "Modifier", "Supprimer" and "Imprimer" only on a list that has rows.
    void MajBoutonsActions();

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    void Saisir(int Creation);
};

inline TFrmNote* FrmNote = nullptr;

// Every note, as the main window's menu lists them.
extern const QString RequeteToutesNotes;

// The list on the notes Requete selects, owned by the application, shown modally.
void AfficherNotes(const QString& Requete);
