#pragma once
// The translation wizard: the labels, titles and mentions of the printed documents in another
// language, in seven steps, on the current row of the settings module's QrLanguage (put into
// insert for a creation, into edit for a modification). "Terminer" posts the row into the
// settings' cached changes; any other way out cancels them.

#include "AssistantEtapes.h"

#include <map>

class QLineEdit;
class TEditeurMentions;
class TFieldBinder;
class TMdParametrage;

class TFrmLangue : public TAssistantEtapes {
    Q_OBJECT
public:
    TFrmLangue(TMdParametrage& Module, bool Creation, QWidget* parent = nullptr);

    TEditeurMentions *RveMLPiedFact, *RveMLPiedDevis, *RveMLPiedBdC;

    // The edit of a column ("Ed" and the column name).
    QLineEdit* Edit(const QString& Colonne) const;

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    void Construire();
    void Montrer(int Etape);
    void Suivant();
    bool ControlerCode();

    TMdParametrage& md_;
    bool creation_;
    TFieldBinder* binder_;
    std::map<QString, QLineEdit*> edits_;
};
