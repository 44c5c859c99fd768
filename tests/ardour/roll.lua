-- Builds a session with one MIDI track per plug-in under test (the plug-in, the MIDI tap, a synth),
-- rolls the transport from position 0 once for all of them and writes what each tap saw.
--
-- ardour7-lua roll.lua SESSION_DIR CAPTURE_PREFIX BPM PERIOD SECONDS CHANNELS PLUGIN...
--   CHANNELS        "-" to leave every head on channel 1, or the channels of heads A to D, set through
--                   Ardour's controls of the plug-in: "1,2,3,4". The first plug-in's track then also feeds
--                   a MIDI bus for each channel (add_channel_bus), whose captures are written to
--                   CAPTURE_PREFIX.chN.capture
--   PLUGIN          FORMAT:ID, FORMAT a name of ARDOUR.PluginType (VST3, LV2), ID what Ardour's
--                   plug-in lookup takes: a VST3 name, an LV2 URI
--   CAPTURE_PREFIX  the captures are written to CAPTURE_PREFIX.FORMAT.capture

local S = dofile (string.match (debug.getinfo (1, "S").source, "^@(.*/)") .. "session.lua")
local script = "roll.lua"
local session_dir, capture_prefix = arg[1], arg[2]
local bpm, period, seconds = tonumber (arg[3]), tonumber (arg[4]), tonumber (arg[5])
local channels = {}
if arg[6] ~= "-" then
	for channel in string.gmatch (arg[6], "[^,]+") do table.insert (channels, tonumber (channel)) end
	if #channels ~= 4 then S.fail (script, "CHANNELS is '-' or four channels, not '" .. arg[6] .. "'") end
end

S.use_vst3_path ()
if not create_session (session_dir, "roll", S.sample_rate) then S.fail (script, "could not create a session") end
S.expect_dummy_backend (script)
AudioEngine:set_buffer_size (period)
S.set_tempo (bpm)

local sequencers = {}
for i = 7, #arg do
	local format, id = S.parse_plugin (arg[i])
	if not format then S.fail (script, "a plug-in is FORMAT:ID, not '" .. arg[i] .. "'") end
	local track = S.add_sequencer_track (script, format, id)
	local sequencer = S.sequencer_of (script, track)
	if #channels > 0 and not S.set_head_channels (sequencer, channels) then
		S.fail (script, format .. ": could not set the heads' channels")
	end
	table.insert (sequencers, sequencer)
end

local captures = {}
for i, s in ipairs (sequencers) do captures[i] = capture_prefix .. "." .. s.format .. ".capture" end
local made = {}
for _, channel in ipairs (channels) do
	if not made[channel] then
		made[channel] = true
		table.insert (sequencers, S.add_channel_bus (script, sequencers[1].track, channel))
		table.insert (captures, capture_prefix .. ".ch" .. channel .. ".capture")
	end
end

S.settle (200)
local peaks = S.roll (sequencers, seconds)
for i, s in ipairs (sequencers) do
	S.write_capture (script, captures[i], s, bpm, peaks[i])
end
close_session ()
