#pragma once
// The screens' half of the add-on's component initialisation: one pass over what a form owns
// binds its queries to the add-on's connection and gives each control the add-on's look.

#include "ComposantsComplement.h"

#include <vector>

class QObject;
class QWidget;
class TDatabase;

// One rule of the look: the class it reaches (that class or one derived from it), the name the
// add-on's developers know it by, its fixed settings, and the settings that hang on the control's
// name or caption.
struct RegleComposant {
    const char* Routine;
    bool (*EstDeClasse)(const QObject& Composant);
    std::vector<Reglage> Reglages;
    void (*Suite)(QObject& Composant) = nullptr;
};

// The thirty rules in the order they run.
const std::vector<RegleComposant>& ReglesComposants();

// Every object the form owns, in order, takes each rule of its class in the table's order, so a
// later rule overrides what an earlier one set; a control of no listed class is left as designed.
// The form's queries are closed and bound to the connection; its update objects and stored
// procedures are not.
void InitComposant(QWidget& Form, TDatabase& Connexion);

// InitComposant with the add-on's connection, run by the add-on's screens, wait windows and
// message boxes on themselves, the queries they had opened read again; nothing in the main
// program.
void StylerComplement(QWidget& Form);
