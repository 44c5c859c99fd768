-- Second half of the session round trip: loads the session state-save.lua made (its plug-in state may
-- have been edited in between), reads the key back, rolls from position 0 once, writes what each
-- format's tap saw, saves the session again (the plug-ins' state as they hold it now) and closes.
--
-- ardour7-lua state-reload.lua SESSION_DIR CAPTURE_PREFIX PERIOD SECONDS BPM FORMAT...
--   BPM             the session's tempo, for the captures' facts
--   the captures go to CAPTURE_PREFIX.FORMAT.capture, with the key read back as the fact "key"

local S = dofile (string.match (debug.getinfo (1, "S").source, "^@(.*/)") .. "session.lua")
local script = "state-reload.lua"
local session_dir, capture_prefix = arg[1], arg[2]
local period, seconds, bpm = tonumber (arg[3]), tonumber (arg[4]), tonumber (arg[5])

S.use_vst3_path ()
if not load_session (session_dir, "state") then S.fail (script, "could not load the session") end
S.expect_dummy_backend (script)
AudioEngine:set_buffer_size (period)

local sequencers = {}
for i = 6, #arg do
	local track = Session:route_by_name (arg[i])
	if track:isnil () then S.fail (script, "the session has no track '" .. arg[i] .. "'") end
	local sequencer = S.sequencer_of (script, track)
	table.insert (sequencers, sequencer)
end

S.settle (200)
local peaks = S.roll (sequencers, seconds)
-- Read after the roll: an LV2 plug-in tells Ardour its restored parameters while it runs.
local keys = {}
for i, s in ipairs (sequencers) do keys[i] = S.get_key (s) end
for i, s in ipairs (sequencers) do
	S.write_capture (script, capture_prefix .. "." .. s.format .. ".capture", s, bpm, peaks[i], { { "key", keys[i] } })
end
if Session:save_state ("", false, false, false, false, false) ~= 0 then S.fail (script, "could not save") end
close_session ()
