#pragma once
// The one-line wait windows: the caller writes the current step into LblAttente, shows the window
// and has it repainted (Afficher does both), runs its work and frees the window; a window held on
// the stack is freed on every way out, a silent stop included.

#include <QLabel>
#include <QWidget>

class TFrmAttenteValidation : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAttenteValidation(QWidget* parent = nullptr);

    QLabel* LblAttente;

    // Writes the step, shows the window and paints it at once: the work that follows keeps the
    // event loop waiting.
    void Afficher(const QString& Texte);

protected:
    TFrmAttenteValidation(const QString& Titre, QWidget* parent);
    void showEvent(QShowEvent* event) override;
};

// The add-on's wait window around a call to an online service.
class TFrmAttenteChargement : public TFrmAttenteValidation {
    Q_OBJECT
public:
    explicit TFrmAttenteChargement(QWidget* parent = nullptr);
};
