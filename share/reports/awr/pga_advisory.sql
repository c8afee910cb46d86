--| The PGA target advisory at the end snapshot: for each PGA aggregate target (MB) the instance
--| simulated, the work area megabytes processed, the extra megabytes that would spill to temporary
--| space, the resulting cache hit percentage and how often the target would be overallocated. Pick
--| the smallest target with no overallocation and a hit percentage close to the best.
select round(a.pga_target_for_estimate / 1048576) target_mb,
       round(a.pga_target_factor, 3) "Size Factor",
       round(a.bytes_processed / 1048576) "W/A MB Processed",
       round(a.estd_extra_bytes_rw / 1048576) "Estd Extra W/A MB Read/Written",
       a.estd_pga_cache_hit_percentage "Estd PGA Cache Hit %",
       a.estd_overalloc_count "Estd PGA Overalloc Count"
  from dba_hist_pga_target_advice a
 where a.dbid = :pDbId
   and a.instance_number = :pInstNum
   and a.snap_id = :pEndSnap
 order by a.pga_target_for_estimate
