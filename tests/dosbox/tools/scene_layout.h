/* The resident state of SCENE, shared by scene.S and scene.cpp. */
#pragma once

#define SCENE_SIGNATURE_SIZE 8
#define SCENE_PREVIOUS_KEYS 8
#define SCENE_PREVIOUS_WAIT 12
#define SCENE_SCRIPT_LENGTH 16
#define SCENE_SCRIPT_AT 18
#define SCENE_FED 20
#define SCENE_USED 22
#define SCENE_OVERFLOW 24
#define SCENE_RAN_OUT 25
#define SCENE_RAN_OUT_TICK 26
#define SCENE_SCRIPT 28
#define SCENE_SCRIPT_ITEMS 512
#define SCENE_CAPTURES (SCENE_SCRIPT + 2 * SCENE_SCRIPT_ITEMS)
/* Twelve screens of 25 rows, or six of 50. */
#define SCENE_CAPTURE_BYTES 48048

/* A program that wants more keys than the script gives is typed Esc, at
   most this often, so that it ends instead of waiting for ever: at once
   when it waits for a key, after this many timer ticks (2 s) of polls. */
#define SCENE_FED_LIMIT 20
#define SCENE_POLL_GRACE 36
