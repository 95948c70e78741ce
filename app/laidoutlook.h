#pragma once

class Morvadel;

// What the layout fixes on every desktop, in every language and whatever Qt's command
// line says: the window reads left to right (it is a fixed drawing, not a layout that
// may mirror), and the colour-filled buttons and the option frame show their colours
// exactly while every other control keeps the application's style. Call once, when the
// window has its controls.
void keepLaidOutLook(Morvadel &window);
