#pragma once
// The screens' half of the small helpers: the help bubbles of a form.

class QWidget;

// Switches the help bubbles (tooltips) of the form and of its edits, combos, grids, buttons,
// check boxes, panels and date pickers; the other controls follow their parent.
void AfficherHint(QWidget* Form, bool Afficher);
