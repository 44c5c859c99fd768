-- First half of the session round trip: a session with one MIDI track per plug-in format (the plug-in,
-- the MIDI tap, a synth), the plug-in's "Key" parameter changed through Ardour's control of it, saved
-- and closed.
--
-- ardour7-lua state-save.lua SESSION_DIR BPM KEY KEY_NORMALISED PLUGIN...
--   KEY             the key (root) to set, in the parameter's own units (0 = C ... 11 = B)
--   KEY_NORMALISED  the same as a VST3 host states it, 0..1
--   PLUGIN          FORMAT:ID as for roll.lua; the track is named after FORMAT

local S = dofile (string.match (debug.getinfo (1, "S").source, "^@(.*/)") .. "session.lua")
local script = "state-save.lua"
local session_dir, bpm = arg[1], tonumber (arg[2])
local key, key_normalised = tonumber (arg[3]), tonumber (arg[4])

S.use_vst3_path ()
if not create_session (session_dir, "state", S.sample_rate) then S.fail (script, "could not create a session") end
S.expect_dummy_backend (script)
S.set_tempo (bpm)

for i = 5, #arg do
	local format, id = S.parse_plugin (arg[i])
	if not format then S.fail (script, "a plug-in is FORMAT:ID, not '" .. arg[i] .. "'") end
	local sequencer = S.sequencer_of (script, S.add_sequencer_track (script, format, id))
	local value = format == "VST3" and key_normalised or key
	if not S.set_key (sequencer, value) then S.fail (script, format .. ": could not set the key") end
	S.settle (100)
	print (format .. " key " .. tostring (S.get_key (sequencer)))
end

S.settle (200)
if Session:save_state ("", false, false, false, false, false) ~= 0 then S.fail (script, "could not save") end
close_session ()
