// The mouse buttons the board reacts to, as the rules see them.
#pragma once

enum TMouseButton { mbLeft, mbRight, mbMiddle };
