-- Builds a session with one MIDI track: the plug-in under test, the MIDI tap, and a synth.
-- Rolls the transport from position 0 and writes what the tap saw to a capture file.
--
-- ardour7-lua roll.lua SESSION_DIR CAPTURE_FILE PLUGIN_TYPE PLUGIN_ID BPM PERIOD SECONDS
--   PLUGIN_TYPE  VST3 or LV2 (a name of ARDOUR.PluginType)
--   PLUGIN_ID    what Ardour's plug-in lookup takes: a VST3 name, an LV2 URI

local session_dir, capture_file, plugin_type, plugin_id = arg[1], arg[2], arg[3], arg[4]
local bpm, period, seconds = tonumber (arg[5]), tonumber (arg[6]), tonumber (arg[7])
local synth_uri = "https://community.ardour.org/node/7596" -- ACE Reasonable Synth, ships with Ardour
local tap_name = "Orvik Test MIDI Tap"
local sample_rate = 48000
local TRS = ARDOUR.TransportRequestSource.TRS_UI

local function fail (message)
	io.stderr:write ("roll.lua: " .. message .. "\n")
	os.exit (1)
end

local function settle (ms) ARDOUR.LuaAPI.usleep (ms * 1000) end

local function set_tempo (beats_per_minute)
	local map = Temporal.TempoMap.fetch_writable ()
	map:set_tempo (Temporal.Tempo (beats_per_minute, beats_per_minute, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
end

local function new_track ()
	-- 7.3 crashes on a nil instrument; an empty plug-in info means "none".
	local no_instrument = ARDOUR.LuaAPI.new_plugin_info ("", ARDOUR.PluginType.VST3)
	local tracks = Session:new_midi_track (
		ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
		false, no_instrument, nil, nil, 1, "Sequencer", ARDOUR.PresentationInfo.max_order,
		ARDOUR.TrackMode.Normal, false, false)
	if tracks:empty () then fail ("could not create a MIDI track") end
	return tracks:front ()
end

local function insert (track, processor, index, what)
	if processor:isnil () then fail ("could not load " .. what) end
	if not track:add_processor_by_index (processor, index, nil, true) then
		fail ("could not insert " .. what)
	end
end

local function roll (track, plugin, shmem)
	local peak = 0
	local meter = track:peak_meter ()
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, TRS)
	settle (300)
	plugin:to_insert ():clear_stats ()
	shmem:atomic_set_int (1, 1)
	Session:request_roll (TRS)
	local start = ARDOUR.LuaAPI.monotonic_time ()
	while ARDOUR.LuaAPI.monotonic_time () - start < seconds * 1e6 do
		settle (50)
		peak = math.max (peak, meter:meter_level (0, ARDOUR.MeterType.MeterPeak),
		                 meter:meter_level (1, ARDOUR.MeterType.MeterPeak))
	end
	Session:request_stop (false, false, TRS)
	settle (300)
	shmem:atomic_set_int (1, 0)
	settle (50)
	return peak
end

local function write_capture (shmem, facts)
	local out = io.open (capture_file, "w")
	if not out then fail ("cannot write " .. capture_file) end
	for _, fact in ipairs (facts) do out:write (fact[1], " ", tostring (fact[2]), "\n") end
	local kinds = { [1] = "call", [2] = "event" }
	local count = shmem:atomic_get_int (0)
	local mem = shmem:to_int (0):array ()
	for i = 0, count - 1 do
		local base = 2 + i * 5
		out:write (kinds[mem[base + 1]], " ", mem[base + 2], " ", mem[base + 3], " ", mem[base + 4], " ", mem[base + 5], "\n")
	end
	out:close ()
end

-- Ardour loads VST3 bundles from its configured path, and only those its scanner has indexed.
if plugin_type == "VST3" and os.getenv ("ORVIK_VST3_PATH") then
	ARDOUR.config ():set_plugin_path_vst3 (os.getenv ("ORVIK_VST3_PATH"))
end

-- create_session starts ardour7-lua's Dummy backend with its systemic latency, so the track runs ahead of
-- the playhead and rolls start with a latency pre-roll, as with a sound card. (Choosing the backend by
-- hand beforehand leaves its ports without latency: no pre-roll, nothing run ahead.)
if not create_session (session_dir, "roll", sample_rate) then fail ("could not create a session") end
if AudioEngine:current_backend_name () ~= "Dummy" then
	fail ("expected the Dummy backend, got " .. AudioEngine:current_backend_name ())
end
AudioEngine:set_buffer_size (period)
set_tempo (bpm)

local track = new_track ()
local plugin = ARDOUR.LuaAPI.new_plugin (Session, plugin_id, ARDOUR.PluginType[plugin_type], "")
insert (track, plugin, 0, plugin_type .. " plug-in '" .. plugin_id .. "'")
local tap = ARDOUR.LuaAPI.new_luaproc (Session, tap_name)
insert (track, tap, 1, "the MIDI tap (is midi-tap.lua in the scripts folder?)")
insert (track, ARDOUR.LuaAPI.new_plugin (Session, synth_uri, ARDOUR.PluginType.LV2, ""), 2, "ACE Reasonable Synth")

local shmem = tap:to_insert ():plugin (0):to_luaproc ():shmem ()
settle (200)
local peak = roll (track, plugin, shmem)
local facts = {
	{ "backend", AudioEngine:current_backend_name () },
	{ "rate", Session:nominal_sample_rate () },
	{ "period", Session:get_block_size () },
	{ "bpm", bpm },
	{ "latency", track:playback_latency (false) },
	{ "preroll", Session:worst_latency_preroll () },
	{ "peak", peak },
}
-- The plug-in's processing time per call during the roll, in microseconds.
local measured, stats = plugin:to_insert ():get_stats (0, 0, 0, 0)
if measured then
	table.insert (facts, { "dsp_us", string.format ("%d %d %.1f %.1f", stats[1], stats[2], stats[3], stats[4]) })
end

write_capture (shmem, facts)
close_session ()
